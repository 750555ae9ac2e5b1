#include "soak/SoakScript.h"

#include <array>
#include <cstdarg>
#include <cstdio>

#include "base/Levels.h"
#include "base/Names.h"
#include "content/Content.h"
#include "core/Clock.h"
#include "core/Engine.h"
#include "core/Input.h"
#include "core/Math.h"
#include "core/Prefs.h"
#include "core/Random.h"
#include "core/SceneObject.h"
#include "core/UiButton.h"
#include "shell/GameControl.h"
#include "support/MenuScript.h"

namespace sq {

SoakTargets GameSoakTargets() {
    Engine engine;
    RegisterContent(engine, GameSettings{});
    // The start menu's hub holds the whole interface, menus and in-level bar alike.
    engine.LoadScene(SceneName::Main);
    engine.Frame(1 / 60.0f, false);
    SoakTargets targets;
    // Every run starts with the boot; it cannot be asked for.
    for (const std::string& scene : engine.SceneNames())
        if (scene != SceneName::Boot) targets.scenes.push_back(scene);
    std::vector<UiButton*> buttons;
    if (SceneObject* hub = engine.Find("Hub")) hub->GetComponentsInChildren(buttons, true);
    for (const UiButton* b : buttons) targets.buttons.push_back(b->object->name);
    return targets;
}

namespace {

constexpr int kFingers = Input::kMaxTouches + 2;  // now and then more than the game tracks

class Writer {
public:
    explicit Writer(uint64_t seed) : rng_(seed) {}

    std::string text;
    double seconds = 0;  // the script's own waits so far

    Random& rng() { return rng_; }

    __attribute__((format(printf, 2, 3))) void Line(const char* format, ...) {
        char line[160];
        va_list args;
        va_start(args, format);
        std::vsnprintf(line, sizeof line, format, args);
        va_end(args);
        text += line;
        text += '\n';
    }
    void Wait(int centiseconds) {
        if (centiseconds <= 0) return;
        Line("wait %d.%02d", centiseconds / 100, centiseconds % 100);
        seconds += centiseconds / 100.0;
    }
    // Between gestures: often nothing (the next one starts in the same frame), mostly a few
    // frames, sometimes a hold of seconds.
    void Pause() {
        float r = rng_.Value();
        if (r < 0.2f) return;
        Wait(r < 0.85f ? rng_.Range(1, 25) : rng_.Range(50, 300));
    }
    // Mostly on the skin, where the pores are; else anywhere, now and then off the screen.
    Vec2 Point() {
        float r = rng_.Value();
        if (r < 0.6f) return {rng_.Range(150.0f, 930.0f), rng_.Range(1000.0f, 1800.0f)};
        if (r < 0.95f) return {rng_.Range(0.0f, kSoakWidth), rng_.Range(0.0f, kSoakHeight)};
        return {rng_.Range(-100.0f, kSoakWidth + 100.0f),
                rng_.Range(-100.0f, kSoakHeight + 100.0f)};
    }
    // A random finger that is down (or up); -1 when there is none.
    int Finger(bool isDown) {
        int count = 0;
        for (bool d : down_) count += d == isDown;
        if (count == 0) return -1;
        int pick = rng_.Range(0, count);
        for (int f = 0; f < kFingers; ++f)
            if (down_[f] == isDown && pick-- == 0) return f;
        return -1;
    }

    void Down(int f, Vec2 p) {
        down_[f] = true;
        at_[f] = p;
        Line("down %d %.0f %.0f", f, p.x, p.y);
    }
    void Move(int f, Vec2 p) {
        at_[f] = p;
        Line("move %d %.0f %.0f", f, p.x, p.y);
    }
    void Lift(int f) {
        down_[f] = false;
        Line(rng_.Value() < 0.2f ? "cancel %d" : "up %d", f);
    }
    void Drag(int f) {
        for (int n = rng_.Range(1, 11); n > 0; --n) {
            Move(f, at_[f] + Vec2(rng_.Range(-60.0f, 60.0f), rng_.Range(-60.0f, 60.0f)));
            Wait(rng_.Range(0, 5));
        }
    }
    void LiftAll() {
        for (int f = Finger(true); f >= 0; f = Finger(true)) Lift(f);
    }
    // A finger left down elsewhere keeps a pore from being taken, so work on one mostly starts
    // with the hand off the screen.
    void LiftAllOften() {
        if (rng_.Value() < 0.6f) LiftAll();
    }
    // Where the pores are: often right on the one a first visit's tutorial shows, else in the
    // band the levels lay their rows in.
    Vec2 PorePoint() {
        if (rng_.Value() < 0.5f) return {rng_.Range(510.0f, 570.0f), rng_.Range(1370.0f, 1430.0f)};
        return {rng_.Range(200.0f, 880.0f), rng_.Range(1100.0f, 1700.0f)};
    }
    // Two fingers either side of a point, closing on it or opening; or, as a squeeze, closing
    // steadily on a pore for a second or more and holding there.
    void Pinch(bool squeeze) {
        if (squeeze) LiftAllOften();
        int a = Finger(false);
        if (a < 0) return;
        down_[a] = true;  // so the second pick is another finger
        int b = Finger(false);
        down_[a] = false;
        if (b < 0) return;
        Vec2 c = squeeze ? PorePoint() : Point();
        // A squeeze's fingers land on the pore itself, which a touch must be near to take it.
        float spread = squeeze ? rng_.Range(15.0f, 60.0f) : rng_.Range(40.0f, 220.0f);
        float step = squeeze ? rng_.Range(0.5f, 3.0f) : rng_.Range(-25.0f, 25.0f);
        float jitter = squeeze ? 2.0f : 10.0f;
        Down(a, c - Vec2(spread, 0));
        Down(b, c + Vec2(spread, 0));
        for (int n = squeeze ? rng_.Range(20, 60) : rng_.Range(3, 13); n > 0; --n) {
            Wait(squeeze ? 5 : rng_.Range(1, 6));
            spread = spread - step > 0 ? spread - step : 0;
            float dy = rng_.Range(-jitter, jitter);
            Move(a, Vec2(c.x - spread, at_[a].y + dy));
            Move(b, Vec2(c.x + spread, at_[b].y + dy));
        }
        if (squeeze) Wait(rng_.Range(50, 150));
        if (rng_.Value() < 0.6f) {
            Lift(a);
            Lift(b);
        }
    }
    // One finger held on a pore, barely moving, as the one-finger mode squeezes.
    void Hold() {
        LiftAllOften();
        int f = Finger(false);
        if (f < 0) return;
        Down(f, PorePoint());
        for (int n = rng_.Range(10, 60); n > 0; --n) {
            Wait(5);
            Move(f, at_[f] + Vec2(rng_.Range(-3.0f, 3.0f), rng_.Range(-3.0f, 3.0f)));
        }
        if (rng_.Value() < 0.7f) Lift(f);
    }
    void TapUi(const std::vector<std::string>& buttons) {
        if (buttons.empty()) return;
        const std::string& name = buttons[rng_.Range(0, int(buttons.size()))];
        if (rng_.Value() < 0.5f) Line("wait-ui %s %d", name.c_str(), rng_.Range(1, 4));
        Line("tap-ui %s", name.c_str());
    }
    // Back (as a desktop and as a phone names it) or reload, pressed for a few frames.
    void Key() {
        float r = rng_.Value();
        const char* name = r < 0.6f ? "Escape" : r < 0.75f ? "AC Back" : "R";
        Line("key down %s", name);
        Wait(rng_.Range(0, 10));
        Line("key up %s", name);
    }
    // The first visit's choice of one or two fingers, then often into a level by the menus.
    void MenuIntoLevel() {
        const char* mode = rng_.Value() < 0.5f ? "btnOneFinger" : "btnTwoFinger";
        Line("wait-ui %s\ntap-ui %s\nwait-ui btnConfirmTouchType\ntap-ui btnConfirmTouchType", mode,
             mode);
        if (rng_.Value() < 0.2f) return;
        const Level& level = kLevels[rng_.Range(0, int(kLevels.size()))];
        text += EnterLevelScript(std::string("btn") + level.sceneName);
    }

private:
    Random rng_;
    std::array<bool, kFingers> down_{};
    std::array<Vec2, kFingers> at_{};
};

}  // namespace

std::string SoakScript(uint64_t seed, const std::string& scene, const SoakTargets& targets) {
    Writer w(seed);
    Random& rng = w.rng();
    w.Line("# soak script, seed %llu, scene %s", static_cast<unsigned long long>(seed),
           scene.c_str());
    double length = rng.Range(20, 91);
    if (scene == SceneName::Main && rng.Value() < 0.7f) w.MenuIntoLevel();
    while (w.seconds < length) {
        float r = rng.Value();
        int up = w.Finger(false), down = w.Finger(true);
        if (r < 0.25f && up >= 0) {
            w.Down(up, w.Point());
        } else if (r < 0.58f && down >= 0) {
            w.Drag(down);
        } else if (r < 0.72f && down >= 0) {
            w.Lift(down);
        } else if (r < 0.76f) {
            w.Pinch(false);
        } else if (r < 0.82f) {
            w.Pinch(true);
        } else if (r < 0.86f) {
            w.Hold();
        } else if (r < 0.92f) {
            Vec2 p = w.Point();
            w.Line("tap %.0f %.0f", p.x, p.y);
        } else if (r < 0.97f) {
            w.Key();
        } else {
            w.Wait(rng.Range(100, 300));
        }
        w.Pause();
    }
    if (rng.Value() < 0.7f) w.LiftAll();
    // A script cannot know which buttons are up by now, and a tap on one that is not ends the
    // run, so a tap on any of them comes last.
    if (rng.Value() < 0.5f) w.TapUi(targets.buttons);
    return w.text;
}

namespace {
constexpr int kSeededAdCount = 15;
}  // namespace

bool SeedNearAdBreak(const std::string& path) {
    Prefs prefs;
    if (!prefs.Open(path)) return false;
    LocalDate today = Clock::Today();
    prefs.SetInt(PrefKey::AdCount, kSeededAdCount);
    prefs.SetString(PrefKey::AdCheck, GameControl::DateText(today.year, today.month, today.day));
    prefs.SetInt(PrefKey::TouchTypeSelected, 1);
    prefs.SetInt(PrefKey::OneFingerMode, 1);
    prefs.SetInt(PrefKey::TPimpleB, 1);
    return prefs.Close();
}

std::string NearAdBreakPrelude() {
    std::string s = "# near the ad break: nine sets, at least 27 points\n";
    for (int set = 0; set < 9; ++set) s += PlaySet(set, {0, 1, 2, 3}) + "wait 2.5\n";
    return s;
}

bool ReachedAdBreak(const std::string& path) {
    Prefs prefs;
    return prefs.Open(path) && prefs.GetInt(PrefKey::AdCount, kSeededAdCount) < kSeededAdCount;
}

}  // namespace sq
