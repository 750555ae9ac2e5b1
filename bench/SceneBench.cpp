// Draws real frames of the real scenes at 1080 x 1920 on the software renderer and times the
// drawing of every frame: the menu, each level at rest, a scripted pop in "Pop" and the art
// gallery. Each figure is also given as a multiple of one full-screen opaque copy measured in
// the same run, so the ratios hold on a busy machine.
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/Content.h"
#include "core/Camera.h"
#include "core/Engine.h"
#include "core/Input.h"
#include "core/InputScript.h"
#include "core/Png.h"
#include "core/Prefs.h"
#include "core/Renderer.h"
#include "core/ScriptPlayer.h"
#include "core/Ui.h"
#include "shell/GameControl.h"

namespace sq {
namespace {

constexpr int kWidth = 1080, kHeight = 1920;
constexpr float kDt = 1 / 60.0f;
constexpr int kFrames = 120;  // drawn and timed per scene at rest

double Now() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

struct Timing {
    std::vector<double> ms;
    void Add(double t) { ms.push_back(t); }
    double mean() const {
        double s = 0;
        for (double t : ms) s += t;
        return ms.empty() ? 0 : s / ms.size();
    }
    double worst() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
};

// A game of its own per scene: a fresh preference store with the touch type chosen (one finger)
// and every tutorial seen, so the scenes open on play.
struct Game {
    std::filesystem::path dir;
    std::unique_ptr<Engine> engine;
    void (*glFinish)() = nullptr;

    // Headless, or in a window with that renderer.
    explicit Game(const std::string& name, std::optional<RendererChoice> window = {}) {
        dir = std::filesystem::temp_directory_path() /
              ("squish-scenebench-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine = std::make_unique<Engine>(4);
        Prefs& prefs = engine->prefs();
        prefs.Open((dir / "prefs.db").string());
        prefs.SetInt("TouchTypeSelected", 1);
        prefs.SetInt("OneFingerMode", 1);
        for (const char* seen : {"THair", "TPimpleB", "TBlackheadB"}) prefs.SetInt(seen, 1);
        std::string error;
        Renderer& r = engine->renderer();
        bool ok = window ? r.InitWindow("bench", kWidth, kHeight, *window, error)
                         : r.InitHeadless(kWidth, kHeight, error);
        if (window == RendererChoice::Accelerated)
            glFinish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
        if (!ok || !engine->ui().Init(error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::exit(1);
        }
        engine->input().SetScreenSize(kWidth, kHeight);
        RegisterContent(*engine, GameSettings{});
    }
    ~Game() {
        engine->prefs().Close();
        engine.reset();
        std::filesystem::remove_all(dir);
    }
    // The menu first, as the game starts; then the level of that number, if any.
    void Enter(const std::string& scene, int level) {
        engine->LoadScene(scene);
        Step(1);
        if (level > 0) {
            GameControl::Instance->SetCurrentScene(level);
            GameControl::Instance->LoadScene();
        }
        Step(90);  // past the openings' fades and slides
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) engine->Frame(kDt, false);
    }
    double Draw() {
        double t = Now();
        engine->renderer().Render();
        if (glFinish) glFinish();  // OpenGL draws after the calls return
        return Now() - t;
    }
    Timing DrawFrames(int n) {
        Timing t;
        Draw();  // textures are made on first use
        for (int i = 0; i < n; ++i) {
            engine->Frame(kDt, false);
            t.Add(Draw());
        }
        return t;
    }
    // Plays the script, drawing every frame.
    Timing Play(const std::string& text) {
        InputScript script;
        if (std::string e = script.Parse(text); !e.empty()) {
            std::fprintf(stderr, "%s\n", e.c_str());
            std::exit(1);
        }
        ScriptPlayer player(script.commands, engine->input());
        player.worldToScreen = [](Vec2 w) { return Camera::main()->WorldToScreenPoint(w).xy(); };
        player.findUi = [this](const std::string& name) { return engine->ui().CenterOf(name); };
        Timing t;
        Draw();
        while (!player.finished()) {
            if (std::string e = player.Advance(engine->timeExact()); !e.empty()) {
                std::fprintf(stderr, "%s\n", e.c_str());
                std::exit(1);
            }
            engine->Frame(kDt, false);
            t.Add(Draw());
        }
        return t;
    }
};

// One full-screen opaque texture copied onto the whole frame: the least a frame can cost.
double BaselineCopy() {
    Game game("baseline");
    SDL_Renderer* sdl = game.engine->renderer().sdl();
    SDL_Texture* t =
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kWidth, kHeight);
    std::vector<uint32_t> pixels(size_t(kWidth) * kHeight, 0xff8090a0u);
    SDL_UpdateTexture(t, nullptr, pixels.data(), kWidth * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    Timing timing;
    for (int i = 0; i < kFrames + 1; ++i) {
        double start = Now();
        SDL_RenderCopy(sdl, t, nullptr, nullptr);
        SDL_RenderFlush(sdl);
        if (i > 0) timing.Add(Now() - start);
    }
    SDL_DestroyTexture(t);
    return timing.mean();
}

// Resident memory of the process now, in MB.
double ResidentMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024;
    return 0;
}

void Report(const char* what, const Timing& t, double base) {
    std::printf("%-30s %6zu %9.2f %9.2f %9.1f %9.1f %9.0f\n", what, t.ms.size(), t.mean(),
                t.worst(), t.mean() / base, t.worst() / base, ResidentMb());
    std::fflush(stdout);
}

// Plays the script, drawing every frame, and reports it; false when it scored no point, so did
// not do what it is named for.
bool ReportPlay(Game& g, const char* what, const std::string& script, double base) {
    Report(what, g.Play(script), base);
    if (g.engine->prefs().GetInt("ScoreTotal", 0) == 1) return true;
    std::fprintf(stderr, "%s: the script scored no point\n", what);
    return false;
}

}  // namespace
}  // namespace sq

int main() {
    using namespace sq;
    double base = BaselineCopy();
    std::printf("baseline: one full-screen opaque copy %.3f ms\n\n", base);
    std::printf("%-30s %6s %9s %9s %9s %9s %9s\n", "scene (1080x1920, software)", "frames",
                "mean ms", "worst ms", "mean/base", "worst/base", "RSS MB");
    {
        Game g("main");
        g.Enter("Main", 0);
        Report("Main with its menu", g.DrawFrames(kFrames), base);
    }
    {
        Game g("pop");
        g.Enter("Main", 2);
        Report("Pop at rest", g.DrawFrames(kFrames), base);
        // The tutorial pimple held until it pops, then the goo, dirt and thrown copy settle.
        if (!ReportPlay(g, "Pop while popping",
                        "down 0 world 0 -3.25\nwait 0.3\nmove 0 world 0.1 -3.2\nwait 3.5\nup 0\n"
                        "wait 1\n",
                        base))
            return 1;
        // What --screenshot does with the frame once it is drawn.
        Image frame;
        g.engine->renderer().ReadPixels(frame);
        std::string path = (g.dir / "shot.png").string();
        Timing png;
        for (int i = 0; i < 5; ++i) {
            double start = Now();
            if (!SavePng(frame, path)) return 1;
            png.Add(Now() - start);
        }
        Report("screenshot PNG of a Pop frame", png, base);
    }
    {
        Game g("squeeze");
        g.Enter("Main", 3);
        Report("Squeeze at rest", g.DrawFrames(kFrames), base);
        // The blackhead held until its plug is out, then the plug thrown off.
        if (!ReportPlay(g, "Squeeze while squeezing",
                        "down 0 world 0 -3.25\nwait 2\nup 0\nwait 1\n", base))
            return 1;
    }
    {
        Game g("pluck");
        g.Enter("Main", 1);
        Report("Pluck at rest", g.DrawFrames(kFrames), base);
        // The hair dragged far and long enough to come out, then thrown off.
        if (!ReportPlay(g, "Pluck while plucking",
                        "down 0 world 0 -3.1\nwait 0.05\nmove 0 world 0.3 -1.6\nwait 0.5\nup 0\n"
                        "wait 1\n",
                        base))
            return 1;
    }
    {
        Game g("gallery");
        g.Enter("Gallery", 0);
        Report("Gallery", g.DrawFrames(30), base);
    }
    // Windows of SDL's offscreen driver, whose OpenGL is drawn by the CPU (llvmpipe): the two
    // renderers a window can have on such a machine, drawing and presenting.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::printf("\nin a window (SDL offscreen driver)\n");
    for (auto [choice, name] : {std::pair{RendererChoice::Accelerated, "accelerated"},
                                std::pair{RendererChoice::Software, "software"}}) {
        Game g(name, choice);
        g.Enter("Main", 2);
        Report((std::string("Pop at rest, ") + name).c_str(), g.DrawFrames(kFrames), base);
        Report((std::string("Pop while popping, ") + name).c_str(),
               g.Play("down 0 world 0 -3.25\nwait 0.3\nmove 0 world 0.1 -3.2\nwait 3.5\nup 0\n"
                      "wait 1\n"),
               base);
    }
    return 0;
}
