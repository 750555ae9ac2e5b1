// The program: the command line, the real clock, the SDL window or the headless surface.
#include <SDL.h>
#include <malloc.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Product.h"
#include "base/Levels.h"
#include "boot/AppSceneLoader.h"
#include "content/Art.h"
#include "content/Content.h"
#include "core/Audio.h"
#include "core/Camera.h"
#include "core/Engine.h"
#include "core/Files.h"
#include "core/Haptics.h"
#include "core/Input.h"
#include "core/InputScript.h"
#include "core/Log.h"
#include "core/Prefs.h"
#include "core/Renderer.h"
#include "core/ScriptPlayer.h"
#include "core/Ui.h"

namespace {

using namespace sq;

// SIGTERM and SIGINT end a run as closing the window does: the loop stops at the next frame
// and the store is closed, headless too (where no quit event is ever read).
volatile std::sig_atomic_t stopSignal = 0;

void OnStopSignal(int signal) {
    stopSignal = signal;
}

// The exit status of a run that ended with writes its store could not take.
constexpr int kUnsavedStatus = 3;

int Fail(const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", kProductName, message.c_str());
    return 2;
}

// SDL's y runs down; the engine's runs up.
Vec2 ToEngine(const Renderer& r, float x, float y) {
    return {x, r.height - y};
}

// Window coordinates to output pixels (they differ on high-DPI screens).
Vec2 WindowToPixels(SDL_Window* w, const Renderer& r, int x, int y) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(w, &ww, &wh);
    return ToEngine(r, x * float(r.width) / ww, y * float(r.height) / wh);
}

std::string KeyName(const SDL_KeyboardEvent& k) {
    return SDL_GetKeyName(k.keysym.sym);
}

// Whether the app is away (minimised, a hidden tab, a phone's home screen), and whether it has
// just come back: the clock stands still while it is away.
struct Away {
    bool now = false;
    bool back = false;
    void Leave(Engine& engine) {
        engine.prefs().Flush();
        now = true;
    }
    void Return() {
        back = back || now;
        now = false;
    }
};

// Feeds one SDL event to the engine; false when the program should end.
bool HandleEvent(Engine& engine, SDL_Window* window, const SDL_Event& e, Away& away) {
    Input& in = engine.input();
    Renderer& r = engine.renderer();
    switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_FINGERDOWN:
            in.FingerDown(e.tfinger.fingerId,
                          ToEngine(r, e.tfinger.x * r.width, e.tfinger.y * r.height));
            break;
        case SDL_FINGERMOTION:
            in.FingerMove(e.tfinger.fingerId,
                          ToEngine(r, e.tfinger.x * r.width, e.tfinger.y * r.height));
            break;
        case SDL_FINGERUP:
            in.FingerUp(e.tfinger.fingerId);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID)
                in.MouseDown(e.button.button, WindowToPixels(window, r, e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID) in.MouseUp(e.button.button);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                in.MouseMove(WindowToPixels(window, r, e.motion.x, e.motion.y));
            break;
        case SDL_KEYDOWN:
            if (!e.key.repeat) in.KeyDown(KeyName(e.key));
            break;
        case SDL_KEYUP:
            in.KeyUp(KeyName(e.key));
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            away.Leave(engine);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            away.Return();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                r.OnResize();
                in.SetScreenSize(r.width, r.height);
            } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                       e.window.event == SDL_WINDOWEVENT_HIDDEN) {
                away.Leave(engine);  // a browser hides the page when its tab is not shown
            } else if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                       e.window.event == SDL_WINDOWEVENT_SHOWN) {
                away.Return();
            }
            break;
        default:
            break;
    }
    return true;
}

// SDL falls back to an invisible offscreen driver when there is no display; a window run must
// not pretend to play there.
bool OnDisplay(std::string& error) {
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string name = driver ? driver : "";
    if (name == "offscreen" || name == "dummy") {
        error = "no display to open a window on (run with --headless, or set DISPLAY)";
        return false;
    }
    return true;
}

bool WriteRecording(const Options& opt, Engine& engine) {
    if (opt.record.empty()) return true;
    engine.input().FinishRecording();
    std::ofstream out(opt.record, std::ios::binary | std::ios::trunc);
    out << engine.input().recording();
    return static_cast<bool>(out);
}

// A main scene that does not exist stops the boot on its screen for good: once the boot has said
// so, the program says which scenes there are and ends instead of waiting there.
class MissingScene {
public:
    MissingScene(const Engine& engine, const Options& opt)
        : missing_(!engine.SceneExists(opt.game.mainScene)), name_(opt.game.mainScene) {}
    bool Reached() {
        if (!missing_) return false;
        const std::vector<std::string>& lines = Log::Lines();
        for (; seen_ < lines.size(); ++seen_)
            if (lines[seen_] == AppSceneLoader::kSceneMissing) return true;
        return false;
    }
    int Fail() const {
        return ::Fail("no scene named \"" + name_ + "\": the boot has nothing to open");
    }

private:
    bool missing_;
    std::string name_;
    size_t seen_ = 0;
};

int RunHeadless(Engine& engine, const Options& opt, ScriptPlayer* player, MissingScene& missing) {
    // Frames to run: --frames, else until the script ends, else ten seconds of game time.
    long frames = opt.frames >= 0 ? opt.frames : long(10.0 / opt.dt + 0.5);
    for (long i = 0; opt.frames >= 0 || !player ? i < frames : !player->finished(); ++i) {
        if (stopSignal) return 128 + stopSignal;
        std::string error = player ? player->Advance(engine.timeExact()) : "";
        if (!error.empty()) return Fail(error);
        bool shoot = player && player->screenshotPending();
        engine.Frame(opt.dt, shoot);
        if (shoot && !player->SaveScreenshot()) return Fail(player->lastError());
        if (missing.Reached()) return missing.Fail();
    }
    if (!opt.screenshot.empty()) {
        engine.renderer().Render();
        if (!engine.renderer().SaveScreenshot(opt.screenshot))
            return Fail("cannot write the screenshot " + opt.screenshot);
    }
    return 0;
}

// A window run between frames. On the heap with the engine: in a browser main() returns while
// the page goes on calling for frames.
struct WindowRun {
    WindowRun(Engine& e, const Options& o, ScriptPlayer* p, MissingScene& m)
        : engine(e), opt(o), player(p), missing(m) {}
    Engine& engine;
    const Options& opt;
    ScriptPlayer* player;
    MissingScene& missing;
    SDL_Window* window = engine.renderer().window();
    Away away;
    Uint64 last = SDL_GetPerformanceCounter();
    long frame = 0;
    int status = 0;  // once a frame has said the run is over
};

// One frame of a window run: events, the clock, the script, the engine. False when the run is
// over, with its exit status set.
bool WindowFrame(WindowRun& run) {
    Engine& engine = run.engine;
    SDL_Event e;
    bool keepGoing = true;
    while (SDL_PollEvent(&e)) keepGoing = keepGoing && HandleEvent(engine, run.window, e, run.away);
    if (stopSignal) {
        run.status = 128 + stopSignal;
        return false;
    }
    if (!keepGoing) return false;
    Uint64 now = SDL_GetPerformanceCounter();
    double dt = double(now - run.last) / SDL_GetPerformanceFrequency();
    run.last = now;
    // Away, and the frame that finds the app back, count no time: a browser runs no frame at
    // all while its tab is hidden.
    if (run.away.now || std::exchange(run.away.back, false)) return true;
    // A long stall (a drag of the window, a debugger) must not turn into a burst of steps.
    if (dt > 0.1) dt = 0.1;
    std::string error = run.player ? run.player->Advance(engine.timeExact()) : "";
    if (error.empty()) {
        engine.Frame(static_cast<float>(dt), true);
        if (run.player && run.player->screenshotPending() && !run.player->SaveScreenshot())
            error = run.player->lastError();
    }
    if (!error.empty()) {
        run.status = Fail(error);
        return false;
    }
    if (run.missing.Reached()) {
        run.status = run.missing.Fail();
        return false;
    }
    ++run.frame;
    return run.opt.frames < 0 || run.frame < run.opt.frames;
}

int EndWindow(WindowRun& run) {
    if (run.status == 0 && !run.opt.screenshot.empty() &&
        !run.engine.renderer().SaveScreenshot(run.opt.screenshot))
        run.status = Fail("cannot write the screenshot " + run.opt.screenshot);
    return run.status;
}

int RunWindow(WindowRun& run) {
    for (;;) {
        Uint64 start = SDL_GetPerformanceCounter();
        if (!WindowFrame(run)) break;
        if (run.away.now) {
            SDL_Delay(50);
            continue;
        }
        // Vsync paces the loop where the display has it; otherwise hold the target rate.
        double spent = double(SDL_GetPerformanceCounter() - start) / SDL_GetPerformanceFrequency();
        double budget = 1.0 / run.engine.targetFrameRate;
        if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000));
    }
    return EndWindow(run);
}

// The build leaves the art beside the program; the package puts it among the game's shared files,
// found from the program's own folder. Without either the art is painted, and the log names the
// first.
std::string ArtFilePath() {
    const std::string folder = Files::ProgramFolder();
    for (const char* name : {"art.pack", SQUISH_INSTALLED_ART}) {
        ExistsResult there = Files::Exists(Files::Join(folder, name));
        if (there.ok && there.exists) return Files::Join(folder, name);
    }
    return Files::Join(folder, "art.pack");
}

// What the process sets before SDL starts: drivers, signals, touch and memory.
void PrepareProcess(const Options& opt) {
    if (opt.headless) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    std::signal(SIGTERM, OnStopSignal);
    std::signal(SIGINT, OnStopSignal);
    // Touches arrive as touches only; the mouse plays fingers itself.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Frame-sized blocks (SDL's scratch images, kept frames, stretched copies) come and go as
    // scenes change; glibc would otherwise raise its threshold past them and keep them in the
    // heap once freed, so the resident size would only ever grow.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
}

// The engine and all that drives it, for the whole run. On the heap, for the browser's sake too.
struct Game {
    Game(const Options& o, std::vector<InputScript::Command> commands)
        : opt(o), engine(o.seed), player(std::move(commands), engine.input()) {}
    Options opt;
    Engine engine;
    ScriptPlayer player;
    std::unique_ptr<MissingScene> missing;
    std::unique_ptr<WindowRun> run;
    size_t started = 0;  // start steps done
};

// The start, in steps that each return "" or why the game cannot start. A browser draws
// between them, so that none holds its page for long.
std::string OpenStore(Game& game) {
    game.engine.prefs().Open(Files::Join(game.opt.game.dataFolder, "prefs.db"));
    return "";
}

std::string OpenScreen(Game& game) {
    const Options& opt = game.opt;
    Renderer& renderer = game.engine.renderer();
    std::string error;
    bool ok = opt.headless
                  ? renderer.InitHeadless(opt.width, opt.height, error)
                  : renderer.InitWindow(kProductName, opt.width, opt.height, opt.renderer, error);
    if (!ok) return opt.headless ? error : error + " (no display? try --headless)";
    if (!opt.headless && !OnDisplay(error)) return error;
    return "";
}

std::string OpenUi(Game& game) {
    std::string error;
    return game.engine.ui().Init(error) ? "" : error;
}

std::string OpenContent(Game& game) {
    const Options& opt = game.opt;
    Engine& engine = game.engine;
    Renderer& renderer = engine.renderer();
#ifndef __EMSCRIPTEN__
    // Headless runs have no audio device: the stand-in one's thread sleeps twice a buffer's time
    // when it closes, and every exit waited for it. A browser's opens at the first touch
    // (squish_open_audio).
    if (!opt.headless) engine.audio().Init(false);
#endif
    if (!opt.headless) engine.haptics().Init();  // headless runs only count the pulses
    engine.input().SetScreenSize(renderer.width, renderer.height);
    if (!opt.record.empty()) engine.input().StartRecording();

    RegisterContent(engine, opt.game);
    game.missing = std::make_unique<MissingScene>(engine, opt);
    ScriptPlayer& player = game.player;
    player.findUi = [&engine](const std::string& name) { return engine.ui().CenterOf(name); };
    player.uiReady = [&engine](const std::string& name) { return engine.ui().CanTap(name); };
    player.worldToScreen = [](Vec2 world) {
        Camera* cam = Camera::main();
        return cam ? cam->WorldToScreenPoint(world).xy() : world;
    };
    player.screenshot = [&renderer](const std::string& path) {
        return renderer.SaveScreenshot(path);
    };
    return "";
}

constexpr std::string (*kStartSteps[])(Game&) = {OpenStore, OpenScreen, OpenUi, OpenContent};

// Opens the window or the headless surface and everything on it; "" when the game can start.
std::string Start(Game& game) {
    for (auto step : kStartSteps) {
        std::string error = step(game);
        if (!error.empty()) return error;
    }
    return "";
}

ScriptPlayer* PlayerOf(Game& game) {
    return game.opt.play.empty() ? nullptr : &game.player;
}

int Finish(Game& game, int status) {
    if (!WriteRecording(game.opt, game.engine))
        status = Fail("cannot write the recording " + game.opt.record);
    // A run that ends with scores or settings it could not save says so in its exit status.
    if (!game.engine.prefs().Close() && status == 0) {
        std::fprintf(stderr, "%s: what was set last could not be saved (see the log)\n",
                     kProductName);
        status = kUnsavedStatus;
    }
    game.engine.audio().Shutdown();
    game.engine.renderer().Shutdown();
    return status;
}

int Quit(int status) {
    Log::CloseFile();
    SDL_Quit();
    return status;
}

#ifdef __EMSCRIPTEN__
Game* browserGame = nullptr;

// Whether a level plays, as the page last heard it: the page keeps the screen awake then and
// takes the phone's back gesture for the back key.
bool pageHeardLevel = false;

void TellPageOfLevel(const Engine& engine) {
    bool level = false;
    for (const Level& l : kLevels) level = level || engine.sceneName() == l.sceneName;
    if (level == pageHeardLevel) return;
    pageHeardLevel = level;
    EM_ASM(
        {
            if (Module.onLevel) Module.onLevel(!!$0);
        },
        level);
}

// The browser calls for each frame: first for the start's steps, one a frame; a start that fails
// or a run that ends (--frames, a missing scene) ends the program.
void BrowserFrame(void* arg) {
    Game* game = static_cast<Game*>(arg);
    int status = 0;
    if (game->started < std::size(kStartSteps)) {
        std::string error = kStartSteps[game->started++](*game);
        if (error.empty() && game->started < std::size(kStartSteps)) return;
        if (error.empty()) {
            game->run = std::make_unique<WindowRun>(game->engine, game->opt, PlayerOf(*game),
                                                    *game->missing);
            return;
        }
        status = Fail(error);
    } else if (WindowFrame(*game->run)) {
        TellPageOfLevel(game->engine);
        return;
    } else {
        status = EndWindow(*game->run);
    }
    emscripten_cancel_main_loop();
    browserGame = nullptr;
    status = Finish(*game, status);
    delete game;
    emscripten_force_exit(Quit(status));
}
#endif

}  // namespace

#ifdef __EMSCRIPTEN__
// The page calls this on a player's touch, click or key (web/pre.js): a browser lets sound start
// only then, so the mixer is opened in the first one once the game is up, and asked no more.
extern "C" EMSCRIPTEN_KEEPALIVE void squish_open_audio() {
    static bool asked = false;
    if (asked || !browserGame || !browserGame->run) return;
    asked = true;
    browserGame->engine.audio().Init(false);
}

// The page's back gesture: the key a phone's back button gives, pressed and let go.
extern "C" EMSCRIPTEN_KEEPALIVE void squish_back() {
    sq::Input& in = sq::Engine::Get().input();
    in.KeyDown("AC Back");
    in.KeyUp("AC Back");
}
#endif

int main(int argc, char** argv) {
    Options opt;
    std::string error = ParseCommandLine(argc, argv, opt);
    if (!error.empty()) {
        std::fprintf(stderr, "%s: %s\n%s", kProductName, error.c_str(), Usage().c_str());
        return 2;
    }
    if (opt.help) {
        std::printf("%s", Usage().c_str());
        return 0;
    }
    if (!opt.log.empty() && !Log::OpenFile(opt.log))
        return Fail("cannot open the log file " + opt.log);

    PrepareProcess(opt);

    FolderResult dataFolder = Files::DataFolder(kProductName, opt.dataDir);
    if (!dataFolder.ok) return Fail(dataFolder.error);
    SetArtFile(ArtFilePath());
    opt.game.dataFolder = dataFolder.path;

    InputScript script;
    if (!opt.play.empty()) {
        error = script.Load(opt.play);
        if (!error.empty()) return Fail(error);
    }

    auto game = std::make_unique<Game>(opt, std::move(script.commands));
#ifdef __EMSCRIPTEN__
    // The browser's frames from here on, the start's too; main's stack does not outlive this.
    if (!opt.headless) {
        browserGame = game.get();
        emscripten_set_main_loop_arg(BrowserFrame, game.release(), 0, true);
    }
#endif
    error = Start(*game);
    if (!error.empty()) return Fail(error);
    int status;
    if (opt.headless) {
        status = RunHeadless(game->engine, opt, PlayerOf(*game), *game->missing);
    } else {
        game->run =
            std::make_unique<WindowRun>(game->engine, game->opt, PlayerOf(*game), *game->missing);
        status = RunWindow(*game->run);
    }
    status = Finish(*game, status);
    game.reset();
    return Quit(status);
}
