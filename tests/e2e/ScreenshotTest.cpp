// What a frame looks like must not change when drawing gets faster: scripted moments of a session
// (the menu, the level list, "Pop" at rest, a pimple squeezed and popping, the camera shaken by
// the point, the glide to the next set) drawn at 1080 x 1920 with the renderer's shortcuts and
// compared pixel for pixel with the same moments drawn by the plain path. A mismatch leaves both
// frames as PNGs in the temporary folder for a look.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "content/Content.h"
#include "core/Camera.h"
#include "core/Clock.h"
#include "core/Engine.h"
#include "core/Input.h"
#include "core/InputScript.h"
#include "core/Png.h"
#include "core/Prefs.h"
#include "core/Renderer.h"
#include "core/ScriptPlayer.h"
#include "core/Ui.h"

namespace sq {
namespace {

constexpr char kSession[] =
    "wait 0.8\ntap-ui btnOneFinger\nwait 0.2\ntap-ui btnConfirmTouchType\nwait 0.4\n"
    "screenshot main\ntap-ui btnLevelSelect\nwait 0.6\nscreenshot levels\ntap-ui btnPop\n"
    "wait 1.5\nscreenshot pop-rest\ndown 0 world 0 -3.25\nwait 0.3\nscreenshot squeezed\n"
    "move 0 world 0.1 -3.2\nwait 0.3\nscreenshot popping\nwait 0.05\nscreenshot shaken\n"
    "wait 0.65\nscreenshot goo\n"
    "wait 0.5\nscreenshot settling\nwait 0.5\nscreenshot glide\nwait 0.5\nup 0\n"
    "screenshot next-set\n";
constexpr int kMoments = 10;
constexpr float kDt = 1 / 60.0f;

struct Session {
    std::map<std::string, Image> frames;
    int score = 0;
};

// Plays the session in a game of its own, from a fresh store. drawEveryFrame draws each frame as
// a window does, else only the frames that are looked at, as a headless run does.
Session Play(bool shortcuts, bool drawEveryFrame) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("squish-screenshots-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Session out;
    {
        Engine engine{11};
        engine.prefs().Open((dir / "prefs.db").string());
        engine.input().SetScreenSize(1080, 1920);
        std::string error;
        EXPECT_TRUE(engine.renderer().InitHeadless(1080, 1920, error)) << error;
        EXPECT_TRUE(engine.ui().Init(error)) << error;
        engine.renderer().shortcuts = shortcuts;
        RegisterContent(engine, GameSettings{});
        engine.LoadScene("Main");

        InputScript script;
        EXPECT_EQ(script.Parse(kSession), "");
        ScriptPlayer player(script.commands, engine.input());
        player.worldToScreen = [](Vec2 w) { return Camera::main()->WorldToScreenPoint(w).xy(); };
        player.findUi = [&engine](const std::string& name) { return engine.ui().CenterOf(name); };
        player.screenshot = [&](const std::string& name) {
            return engine.renderer().ReadPixels(out.frames[name]);
        };
        while (!player.finished()) {
            std::string failed = player.Advance(engine.runTime());
            EXPECT_EQ(failed, "");
            if (!failed.empty()) break;
            engine.Frame(kDt, drawEveryFrame || player.screenshotPending());
            if (player.screenshotPending()) {
                EXPECT_TRUE(player.SaveScreenshot());
            }
        }
        out.score = engine.prefs().GetInt("ScoreTotal");
        engine.prefs().Close();
    }
    std::filesystem::remove_all(dir);
    return out;
}

void Compare(bool drawEveryFrame) {
    Clock::pinnedToday = LocalDate{2024, 3, 7};
    // The plain path keeps nothing from frame to frame, so the frames looked at are all it draws.
    Session plain = Play(false, false);
    Session fast = Play(true, drawEveryFrame);
    Clock::pinnedToday.reset();
    ASSERT_EQ(plain.frames.size(), size_t(kMoments));
    ASSERT_EQ(fast.frames.size(), size_t(kMoments));
    EXPECT_EQ(plain.score, 1);  // the moments include a real pop
    EXPECT_EQ(fast.score, 1);
    for (const auto& [moment, frame] : plain.frames) {
        const std::string name = moment;  // a lambda below takes it; clang 14 takes no bindings
        const Image& seen = fast.frames[name];
        if (seen.rgba == frame.rgba) continue;
        auto path = [&](const char* kind) {
            return (std::filesystem::temp_directory_path() /
                    ("squish-screenshot-" + name + "-" + kind + ".png"))
                .string();
        };
        SavePng(frame, path("plain"));
        SavePng(seen, path("fast"));
        ADD_FAILURE() << name << " differs from the plain path; see " << path("fast") << " and "
                      << path("plain");
    }
}

TEST(ScreenshotTest, FramesDrawnEveryFrameMatchThePlainDrawPath) {
    Compare(true);
}

TEST(ScreenshotTest, FramesDrawnAloneMatchThePlainDrawPath) {
    Compare(false);
}

}  // namespace
}  // namespace sq
