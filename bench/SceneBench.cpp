// What a player sees move, timed frame by frame: the real game from its very first frame (the
// boot on a fresh data folder, the menu, the fade into "Pop", a set popped, the glide to the next
// set, the ad break), a squeeze, a pluck and the flathead tools, every frame drawn with its UI on
// the software renderer at 1080 x 1920 and 1440 x 3200, and the drawing of each frame timed.
//
// Each figure has two baselines from the same run. Every session is played twice, the same frames
// each time (fixed frame time, one seed): with the renderer's shortcuts on, and with them off. In
// the second, the calls the renderer recorded for each frame are drawn once more after it, every
// one as plain SDL_RenderGeometry triangles with nothing kept: the work SDL alone does for that
// frame.
#include <SDL.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "camera/CameraFollow.h"
#include "content/Art.h"
#include "content/Content.h"
#include "core/Camera.h"
#include "core/Engine.h"
#include "core/Image.h"
#include "core/Input.h"
#include "core/InputScript.h"
#include "core/Log.h"
#include "core/Prefs.h"
#include "core/Renderer.h"
#include "core/SceneObject.h"
#include "core/ScriptPlayer.h"
#include "core/Texture.h"
#include "core/Ui.h"
#include "core/UiButton.h"
#include "core/UiText.h"
#include "effects/SceneFlatheads.h"
#include "level/ObjectPooler.h"
#include "pores/FlatheadControl.h"
#include "shell/AdBreak.h"
#include "shell/SceneFade.h"
#include "shell/ScoreBoard.h"
#include "shell/UIControl.h"
#include "support/MenuScript.h"

namespace sq {
namespace {

[[noreturn]] void Die(const std::string& why) {
    std::fprintf(stderr, "SceneBench: %s\n", why.c_str());
    std::exit(1);
}

// For messages: the phase, or where the frames between them are.
std::string Named(std::string_view phase) {
    return phase.empty() ? "between the timed phases" : std::string(phase);
}

double Now() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// A frame's recorded draw calls as plain SDL triangles: a copy becomes the two triangles of its
// rectangle, in its colour.
struct RawFrame {
    struct Call {
        SDL_Texture* texture;
        int firstVertex, vertexCount, firstIndex, indexCount;  // no vertices: a clear
        SDL_Color clear;
    };
    std::vector<Call> calls;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    // From the renderer's record of a frame, with the textures' copies for this SDL renderer
    // (the rasteriser draws from their pixels and makes none).
    void From(const DrawList& frame, SDL_Renderer* r) {
        calls.clear();
        vertices.clear();
        indices.clear();
        for (const DrawCommand& c : frame.commands) {
            using Kind = DrawCommand::Kind;
            if (c.kind == Kind::Clear) {
                calls.push_back(
                    {nullptr, 0, 0, 0, 0, {c.color[0], c.color[1], c.color[2], c.color[3]}});
            } else if (c.kind == Kind::Copy) {
                AddCopy(c.source->Get(r), c.src, c.dst, c.flip,
                        {c.color[0], c.color[1], c.color[2], c.color[3]});
            } else {
                AddGeometry(c.source ? c.source->Get(r) : nullptr, &frame.vertices[c.firstVertex],
                            c.vertexCount, &frame.indices[c.firstIndex], c.indexCount);
            }
        }
    }
    void AddGeometry(SDL_Texture* t, const SDL_Vertex* v, int nv, const int* ix, int ni) {
        calls.push_back({t, int(vertices.size()), nv, int(indices.size()), ni, {}});
        vertices.insert(vertices.end(), v, v + nv);
        indices.insert(indices.end(), ix, ix + ni);
    }
    void AddCopy(SDL_Texture* t, const int src[4], const float d[4], int flip, SDL_Color c) {
        int tw = 1, th = 1;
        SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
        float u0 = float(src[0]) / tw, v0 = float(src[1]) / th;
        float u1 = float(src[0] + src[2]) / tw, v1 = float(src[1] + src[3]) / th;
        if (flip & SDL_FLIP_HORIZONTAL) std::swap(u0, u1);
        if (flip & SDL_FLIP_VERTICAL) std::swap(v0, v1);
        const SDL_Vertex quad[4] = {{{d[0], d[1]}, c, {u0, v0}},
                                    {{d[0] + d[2], d[1]}, c, {u1, v0}},
                                    {{d[0] + d[2], d[1] + d[3]}, c, {u1, v1}},
                                    {{d[0], d[1] + d[3]}, c, {u0, v1}}};
        static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
        AddGeometry(t, quad, 4, kQuad, 6);
    }
    // Draws the calls onto the renderer's target; the milliseconds it took.
    double Replay(SDL_Renderer* r) const {
        double start = Now();
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        for (const Call& c : calls) {
            if (c.vertexCount == 0) {
                SDL_SetRenderDrawColor(r, c.clear.r, c.clear.g, c.clear.b, c.clear.a);
                SDL_RenderClear(r);
            } else {
                SDL_RenderGeometry(r, c.texture, &vertices[c.firstVertex], c.vertexCount,
                                   &indices[c.firstIndex], c.indexCount);
            }
        }
        SDL_RenderFlush(r);
        return Now() - start;
    }
};

constexpr float kDt = 1 / 60.0f;

struct Size {
    int w, h;
};

// What else a frame shows, beyond the phase of play it belongs to.
enum Tag : unsigned {
    kGlide = 1,    // the camera travels to the next set
    kShake = 2,    // the camera shakes after a point (from the frame after it)
    kScoring = 4,  // a point is scored and its score text changes
};

struct FrameRecord {
    std::string_view game;
    std::string_view phase;  // empty: drawn for what follows, not reported
    unsigned tags = 0;
    double ms = 0;     // Renderer::Render
    double rawMs = 0;  // its recorded calls drawn again as SDL triangles
    int calls = 0;
};

// Resident memory of the process now, in MB.
double ResidentMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024;
    return 0;
}

// The share of pixels that differ plainly (by more than 48 of 255 in some colour channel): the
// replay's triangles may round an edge otherwise, a call it leaves out shows.
double DifferentShare(const Image& a, const Image& b) {
    size_t differ = 0, pixels = a.rgba.size() / 4;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        int most = 0;
        for (size_t k = 0; k < 3; ++k)
            most = std::max(most, std::abs(a.rgba[i + k] - b.rgba[i + k]));
        differ += most > 48;
    }
    return double(differ) / double(pixels);
}

// One game, played from its first frame like the program does headless, with a data folder of
// its own that holds only a preference store in which the finger mode is chosen (one finger)
// and every tutorial seen, so that the levels open on a set of pores.
class Session {
public:
    Session(Size size, bool shortcuts, bool replay, const std::string& mainScene)
        : replay_(replay) {
        dir_ = std::filesystem::temp_directory_path() /
               ("squish-scenebench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        Log::Clear();
        engine = std::make_unique<Engine>(1);
        Prefs& prefs = engine->prefs();
        prefs.Open((dir_ / "prefs.db").string());
        prefs.SetInt("TouchTypeSelected", 1);
        prefs.SetInt("OneFingerMode", 1);
        for (const char* seen : {"THair", "TPimpleB", "TBlackheadB"}) prefs.SetInt(seen, 1);
        std::string error;
        Renderer& r = engine->renderer();
        if (!r.InitHeadless(size.w, size.h, error) || !engine->ui().Init(error)) Die(error);
        r.shortcuts = shortcuts;
        engine->input().SetScreenSize(size.w, size.h);
        GameSettings settings;
        settings.mainScene = mainScene;
        settings.dataFolder = dir_.string();
        RegisterContent(*engine, settings);
    }
    ~Session() {
        engine->prefs().Close();
        engine.reset();
        std::filesystem::remove_all(dir_);
    }

    // Plays the script one frame after another until it ends or, given, `stop` holds after a
    // frame (then it must, within the script). Frames are drawn while `drawn`, and reported under
    // the phase unless that is empty.
    void Play(std::string_view phase, const std::string& text, std::function<bool()> stop = {}) {
        InputScript script;
        if (std::string e = script.Parse(text); !e.empty()) Die(e);
        ScriptPlayer player(script.commands, engine->input());
        player.findUi = [this](const std::string& name) { return engine->ui().CenterOf(name); };
        player.uiReady = [this](const std::string& name) { return engine->ui().CanTap(name); };
        player.worldToScreen = [](Vec2 w) { return Camera::main()->WorldToScreenPoint(w).xy(); };
        while (!stop || !stop()) {
            if (player.finished()) {
                if (stop) Die(Named(phase) + ": the script ended before it did its work");
                return;
            }
            if (std::string e = player.Advance(engine->timeExact()); !e.empty())
                Die(Named(phase) + ": " + e);
            Step(phase);
        }
    }
    // Frames until `done` holds after one, at most that many seconds of them.
    void Until(std::string_view phase, const std::function<bool()>& done, double seconds) {
        for (int i = 0; !done(); ++i) {
            if (i > seconds * 60) Die(Named(phase) + ": did not happen in time");
            Step(phase);
        }
    }
    // The last frame drawn against its calls replayed: the replay must show the same picture,
    // or it is not a baseline of the same work.
    void CheckReplay(std::string_view phase) {
        if (!replay_ || !drawn) return;
        Renderer& r = engine->renderer();
        Image shown, replayed;
        r.Render();  // once more, as the replay has drawn over it; with nothing kept, the same
        r.ReadPixels(shown);
        raw_.From(r.drawn(), r.sdl());
        SDL_SetRenderDrawColor(r.sdl(), 255, 0, 255, 255);  // what the replay leaves out shows
        SDL_RenderClear(r.sdl());
        raw_.Replay(r.sdl());
        r.ReadPixels(replayed);
        double share = DifferentShare(shown, replayed);
        replayDiffers = std::max(replayDiffers, share);
        if (share > 0.02)
            Die(Named(phase) + ": the replayed calls draw another picture (" +
                std::to_string(share * 100) + "% of the pixels differ)");
    }
    int points() const { return engine->prefs().GetInt("ScoreTotal"); }
    CameraFollow* follow() const {
        Camera* c = Camera::main();
        return c ? c->object->GetComponent<CameraFollow>() : nullptr;
    }

    std::unique_ptr<Engine> engine;
    std::string_view game;
    bool drawn = true;
    std::vector<FrameRecord> frames;
    int shakenFrames = 0;      // frames after a point in which the camera stood off its rest
    double replayDiffers = 0;  // the largest share of pixels the replay drew otherwise

private:
    void Step(std::string_view phase) {
        int before = points();
        std::string text =
            UIControl::Instance ? UIControl::Instance->scores->txtScoreTotal->text : "";
        engine->Frame(kDt, false);
        unsigned tags = Tags(before, text);
        if (!drawn) return;
        FrameRecord f{game, phase, tags};
        Renderer& r = engine->renderer();
        double start = Now();
        r.Render();
        f.ms = Now() - start;
        if (replay_) {
            raw_.From(r.drawn(), r.sdl());
            if (raw_.calls.empty()) Die(Named(phase) + ": the frame recorded no call");
            f.rawMs = raw_.Replay(r.sdl());
            f.calls = int(raw_.calls.size());
        }
        frames.push_back(f);
    }
    unsigned Tags(int pointsBefore, const std::string& textBefore) {
        unsigned tags = 0;
        CameraFollow* f = follow();
        Vec3 at = f ? f->object->position() : Vec3{};
        bool moved = f == lastFollow_ && (at.x != lastAt_.x || at.y != lastAt_.y);
        if (f && (f->moveCam || lastMoving_)) tags |= kGlide;
        if (afterPoint_ && f && (f->shaking || moved)) {
            tags |= kShake;
            Vec3 rest = f->finalSmoothedPos;
            shakenFrames += at.x != rest.x || at.y != rest.y;
        } else {
            afterPoint_ = false;
        }
        if (points() > pointsBefore) {
            if (UIControl::Instance->scores->txtScoreTotal->text == textBefore)
                Die("a point was scored and its score text stayed");
            tags |= kScoring;
            afterPoint_ = true;
        }
        lastFollow_ = f;
        lastAt_ = at;
        lastMoving_ = f && f->moveCam;
        return tags;
    }

    std::filesystem::path dir_;
    bool replay_;  // the frame's recorded calls drawn again after it, and timed
    RawFrame raw_;
    bool afterPoint_ = false;
    CameraFollow* lastFollow_ = nullptr;
    Vec3 lastAt_;
    bool lastMoving_ = false;
};

// The boot's frames until it asks for its main scene.
bool BootOver() {
    return Log::Contains("AppSceneManager: SCENE LOADED");
}

// From the menu into the level of that button, with the fade cleared.
void EnterLevel(Session& s, const std::string& button, std::string_view menu,
                std::string_view fade) {
    s.Play(menu, LevelSelectScript(button) + "wait 0.5\n");
    s.CheckReplay(menu);
    s.Play(fade, IntoLevelScript(button));
    s.Until(
        fade, [] { return !UIControl::Instance->fade->panelFade->activeSelf(); }, 3);
    s.CheckReplay(fade);
}

// The untouched pores of that pool tag on screen now.
std::vector<Vec3> StaticPores(const char* tag) {
    std::vector<Vec3> at;
    for (SceneObject* o : ObjectPooler::Instance->poolDictionary.at(tag).items)
        if (o->activeInHierarchy()) at.push_back(o->position());
    if (at.empty()) Die(std::string("no ") + tag + " laid out");
    return at;
}

std::string World(const char* command, Vec3 at, float dx = 0, float dy = 0) {
    char line[96];
    std::snprintf(line, sizeof line, "%s 0 world %.3f %.3f\n", command, at.x + dx, at.y + dy);
    return line;
}

// Works the pore with the script until its point is scored; the finger is lifted after.
void Score(Session& s, std::string_view phase, const std::string& script) {
    int before = s.points();
    s.Play(phase, script, [&] { return s.points() > before; });
    s.CheckReplay(phase);
    s.Play("", "up 0\nwait 0.1\n");
}

void BootAndEnter(Session& s, const std::string& button) {
    s.drawn = false;
    s.Until("boot", BootOver, 15);
    EnterLevel(s, button, "", "");
    s.drawn = true;
    s.Play("", "wait 0.5\n");  // textures made, the frame's start kept
}

// The boot from its first frame, the menu, the fade into "Pop", a while at rest, the first set
// popped, the glide to the next set, then the ad break that the 41st point opens.
void PlayPop(Session& s) {
    s.Until("boot", BootOver, 15);
    s.CheckReplay("boot");
    EnterLevel(s, "btnPop", "menu", "fade into Pop");
    s.Play("Pop at rest", "wait 1\n");
    s.CheckReplay("Pop at rest");
    for (const FrameRecord& f : s.frames)
        if (f.phase == "Pop at rest" && f.tags) Die("Pop at rest: the camera moved");
    CameraFollow* camera = s.follow();
    float setX = camera->object->position().x;
    std::vector<Vec3> set = StaticPores("PimpleStatic");
    for (Vec3 pore : set) Score(s, "whole pop", World("down", pore) + "wait 4\n");
    // A shake of 1 offsets the camera on four physics steps.
    if (s.shakenFrames < 3 * int(set.size())) Die("the points did not shake the camera");
    s.Until(
        "", [&] { return camera->moveCam; }, 3);
    s.Until(
        "", [&] { return !camera->moveCam; }, 3);
    s.CheckReplay("glide");
    if (std::fabs(camera->object->position().x - (setX + 8)) > 0.01f)
        Die("the glide did not take the camera to the next set");
    s.Play("", "wait 0.5\n");
    // What the 41st point does when an interstitial is ready.
    UIControl::Instance->ShowAdPanel();
    const AdBreak& ad = *UIControl::Instance->adBreak;
    std::set<std::string> counted;
    s.Until(
        "ad break",
        [&] {
            counted.insert(ad.txtAdCountDown->text);
            return !ad.btnWatchAd->interactable;
        },
        7);
    s.CheckReplay("ad break");
    if (counted.size() < 5) Die("the ad break did not count down");
}

void PlaySqueeze(Session& s) {
    BootAndEnter(s, "btnSqueeze");
    Vec3 pore = StaticPores("BlackheadStatic")[0];
    Score(s, "whole squeeze", World("down", pore) + "wait 3\n");
}

void PlayPluck(Session& s) {
    BootAndEnter(s, "btnPluck");
    // From the root, far and long enough to pull the hair out.
    Vec3 pore = StaticPores("HairStatic")[0];
    Score(s, "whole pluck",
          World("down", pore, 0, -0.07f) + "wait 0.05\n" + World("move", pore, 0.3f, 1.43f) +
              "wait 0.5\nup 0\nwait 1.5\n");
}

// The strip laid over a column of flatheads and torn off, then the vacuum docked on one.
void PlayFlatheads(Session& s) {
    s.drawn = false;
    s.Until("boot", BootOver, 15);
    s.Play("", "wait-ui btnPoreStrip\n");
    s.drawn = true;
    s.Play("", "tap-ui btnPoreStrip\nwait 0.5\n");
    std::string strip = "down 0 world 0 0\nwait 0.8\n";
    for (int i = 1; i <= 15; ++i)
        strip += "move 0 world 0 " + std::to_string(-0.2f * i) + "\nwait 0.05\n";
    strip += "up 0\nwait 0.2\ndown 0 world 0 -3\nwait 0.1\n";
    for (int i = 1; i <= 21; ++i)
        strip += "move 0 world 0 " + std::to_string(-3 + 0.2f * i) + "\nwait 0.05\n";
    s.Play("Flatheads, strip", strip + "wait 0.5\nup 0\nwait 0.3\n");
    s.CheckReplay("Flatheads, strip");
    int caught = 0;
    SceneFlatheads* field = s.engine->Find("SceneFlatheads")->GetComponent<SceneFlatheads>();
    for (SceneObject* o : field->flatheads)
        caught += !o->GetComponent<FlatheadControl>()->effectSqueeze->activeSelf();
    if (caught == 0) Die("the strip caught no flathead");
    s.Play("Flatheads, vacuum",
           "tap-ui btnVacuum\nwait 0.1\n"
           "down 0 world 1.2 0.6\nwait 0.1\nmove 0 world 1.2 1.6\nwait 0.3\n"
           "move 0 world 3.3 1.6\nwait 0.3\nmove 0 world 3.3 -1.5\nwait 0.2\n"
           "move 0 world 3.3 -3.38\nwait 0.4\nmove 0 world 2.2 -3.38\nwait 2\nup 0\nwait 0.3\n");
    s.CheckReplay("Flatheads, vacuum");
    if (!Log::Contains("PopEnded")) Die("the vacuum popped no flathead");
}

struct Game {
    const char* name;
    const char* mainScene;
    void (*play)(Session&);
};

const Game kGames[] = {
    {"Pop", "Main", PlayPop},
    {"Squeeze", "Main", PlaySqueeze},
    {"Pluck", "Main", PlayPluck},
    {"Flatheads", "Flatheads", PlayFlatheads},
};

// A game played twice, shortcuts on and off (then replayed): the same frames each time.
struct Run {
    std::vector<FrameRecord> on, off;
    double residentMb = 0;  // after the run with shortcuts on
    double replayDiffers = 0;
};

Run PlayTwice(const Game& game, Size size) {
    Run run;
    {
        Session s(size, true, false, game.mainScene);
        s.game = game.name;
        game.play(s);
        run.on = std::move(s.frames);
        run.residentMb = ResidentMb();
    }
    Session s(size, false, true, game.mainScene);
    s.game = game.name;
    game.play(s);
    run.off = std::move(s.frames);
    run.replayDiffers = s.replayDiffers;
    if (run.on.size() != run.off.size()) Die(std::string(game.name) + ": the runs differ");
    for (size_t i = 0; i < run.on.size(); ++i)
        if (run.on[i].phase != run.off[i].phase || run.on[i].tags != run.off[i].tags)
            Die(std::string(game.name) + ": the runs differ at frame " + std::to_string(i));
    return run;
}

struct Stats {
    size_t n = 0;
    double mean = 0, p95 = 0, worst = 0;
};

Stats Of(std::vector<double> ms) {
    Stats s;
    s.n = ms.size();
    if (ms.empty()) return s;
    std::sort(ms.begin(), ms.end());
    for (double m : ms) s.mean += m / double(ms.size());
    s.p95 = ms[size_t(std::ceil(0.95 * double(ms.size()))) - 1];
    s.worst = ms.back();
    return s;
}

struct Row {
    const char* label;
    std::function<bool(const FrameRecord&)> picks;
};

std::vector<Row> Rows() {
    auto phase = [](std::string_view p) {
        return [p](const FrameRecord& f) { return f.phase == p; };
    };
    auto tagged = [](unsigned t) {
        return [t](const FrameRecord& f) { return (f.tags & t) != 0; };
    };
    return {
        {"boot, from the first frame", phase("boot")},
        {"menu", phase("menu")},
        {"fade into Pop (press to play)", phase("fade into Pop")},
        {"Pop at rest", phase("Pop at rest")},
        {"camera glide between sets", tagged(kGlide)},
        {"camera shake after a point", tagged(kShake)},
        {"whole pop (down to point)", phase("whole pop")},
        {"scoring frame with its text", tagged(kScoring)},
        {"whole squeeze", phase("whole squeeze")},
        {"whole pluck", phase("whole pluck")},
        {"Flatheads, strip in use", phase("Flatheads, strip")},
        {"Flatheads, vacuum in use", phase("Flatheads, vacuum")},
        {"ad break, panel and countdown", phase("ad break")},
        {"Pop's game, every frame from the first",
         [](const FrameRecord& f) { return f.game == "Pop"; }},
        {"every frame drawn", [](const FrameRecord&) { return true; }},
    };
}

// One full-screen opaque texture copied onto the whole frame: the least a drawn frame costs.
double FullScreenCopy(Size size) {
    Engine engine;
    std::string error;
    if (!engine.renderer().InitHeadless(size.w, size.h, error)) Die(error);
    SDL_Renderer* sdl = engine.renderer().sdl();
    SDL_Texture* t =
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, size.w, size.h);
    std::vector<uint32_t> pixels(size_t(size.w) * size.h, 0xff8090a0u);
    SDL_UpdateTexture(t, nullptr, pixels.data(), size.w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    std::vector<double> ms;
    for (int i = 0; i < 61; ++i) {
        double start = Now();
        SDL_RenderCopy(sdl, t, nullptr, nullptr);
        SDL_RenderFlush(sdl);
        if (i > 0) ms.push_back(Now() - start);  // the first makes SDL's scratch
    }
    SDL_DestroyTexture(t);
    return Of(ms).mean;
}

void PrintStats(const Stats& s) {
    std::printf(" | %6.2f %6.2f %6.2f", s.mean, s.p95, s.worst);
}

void Report(Size size, const std::vector<Run>& runs) {
    std::printf("\n%dx%d, software renderer: drawing ms per frame (mean, 95th percentile, worst)\n",
                size.w, size.h);
    std::printf("one full-screen opaque copy, the least a frame costs: %.2f ms\n",
                FullScreenCopy(size));
    std::printf("%-38s %6s | %-20s | %-20s | %-20s | %6s %6s\n", "", "frames", "shortcuts on",
                "shortcuts off", "raw RenderGeometry", "calls", "on/raw");
    for (const Row& row : Rows()) {
        std::vector<double> on, off, raw;
        double calls = 0;
        for (const Run& run : runs) {
            for (size_t i = 0; i < run.on.size(); ++i) {
                if (!row.picks(run.on[i])) continue;
                on.push_back(run.on[i].ms);
                off.push_back(run.off[i].ms);
                raw.push_back(run.off[i].rawMs);
                calls += run.off[i].calls;
            }
        }
        if (on.empty()) Die(std::string(row.label) + ": no frame of it was drawn");
        Stats a = Of(on), b = Of(off), c = Of(raw);
        std::printf("%-38s %6zu", row.label, a.n);
        PrintStats(a);
        PrintStats(b);
        PrintStats(c);
        std::printf(" | %6.0f %6.2f\n", calls / double(a.n), a.mean / c.mean);
    }
    double differs = 0;
    std::printf("resident MB after each game, shortcuts on:");
    for (size_t i = 0; i < runs.size(); ++i) {
        std::printf(" %s %.0f", kGames[i].name, runs[i].residentMb);
        differs = std::max(differs, runs[i].replayDiffers);
    }
    std::printf(
        "\nthe replayed calls against the frames drawn: at most %.2f%% of the "
        "pixels differ\n",
        differs * 100);
    std::fflush(stdout);
}

}  // namespace
}  // namespace sq

// Both phone screens, or the sizes given as WxH.
int main(int argc, char** argv) {
    using namespace sq;
    std::vector<Size> sizes;
    for (int i = 1; i < argc; ++i) {
        Size size{};
        if (std::sscanf(argv[i], "%dx%d", &size.w, &size.h) != 2 || size.w <= 0 || size.h <= 0)
            Die(std::string("not a size: ") + argv[i] + " (say WxH, e.g. 1080x1920)");
        sizes.push_back(size);
    }
    if (sizes.empty()) sizes = {{1080, 1920}, {1440, 3200}};
    // As the program does: frame-sized blocks go back to the system once freed.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_LogSetAllPriority(SDL_LOG_PRIORITY_WARN);  // the game's log lines stay off the table
    // The art the build painted beside the program, when there is one; painted here otherwise.
    std::filesystem::path art = std::filesystem::path(SQUISH_BINARY).parent_path() / "art.pack";
    if (std::filesystem::exists(art)) SetArtFile(art.string());
    double start = Now();
    for (Size size : sizes) {
        std::vector<Run> runs;
        for (const Game& game : kGames) runs.push_back(PlayTwice(game, size));
        Report(size, runs);
    }
    std::printf("\n%.0f s in all\n", (Now() - start) / 1000);
    return 0;
}
