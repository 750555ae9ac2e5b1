// What a frame looks like must not change when drawing gets faster: scripted moments of a session
// (the menu, the level list, "Pop" at rest, a pimple squeezed and popping, the glide to the next
// set) drawn at 1080 x 1920 and compared pixel for pixel, by checksum, with the frames the plain
// draw path made. A mismatch leaves the frame as a PNG in the temporary folder for a look.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "core/Png.h"
#include "core/Renderer.h"
#include "core/Ui.h"
#include "support/LevelFixture.h"

namespace sq {
namespace {

constexpr char kSession[] =
    "wait 0.8\ntap-ui btnOneFinger\nwait 0.2\ntap-ui btnConfirmTouchType\nwait 0.4\n"
    "screenshot main\ntap-ui btnLevelSelect\nwait 0.6\nscreenshot levels\ntap-ui btnPop\n"
    "wait 1.5\nscreenshot pop-rest\ndown 0 world 0 -3.25\nwait 0.3\nscreenshot squeezed\n"
    "move 0 world 0.1 -3.2\nwait 0.3\nscreenshot popping\nwait 0.7\nscreenshot goo\n"
    "wait 0.5\nscreenshot settling\nwait 0.5\nscreenshot glide\nwait 0.5\nup 0\n"
    "screenshot next-set\n";

// FNV-1a over the RGBA bytes of frames drawn before any drawing shortcut existed, recorded
// again only when the art itself is changed on purpose.
const std::map<std::string, uint64_t> kExpected = {
    {"main", 0x997227aec7fd5b76ull},     {"levels", 0x8c9280076a4c959eull},
    {"pop-rest", 0x5e7656277755da09ull}, {"squeezed", 0xd119bb53e03bc516ull},
    {"popping", 0x3f98e91021708aefull},  {"goo", 0xde10d55227db2fbbull},
    {"settling", 0x5b94cca38940cbd5ull}, {"glide", 0xc7b4d7510d557252ull},
    {"next-set", 0x291c25a160fd2d72ull},
};

uint64_t Checksum(const Image& image) {
    uint64_t h = 1469598103934665603ull;
    for (uint8_t b : image.rgba) h = (h ^ b) * 1099511628211ull;
    return h;
}

class ScreenshotTest : public LevelFixture {
public:
    void SetUp() override {
        LevelFixture::SetUp();
        std::string error;
        ASSERT_TRUE(engine.renderer().InitHeadless(1080, 1920, error)) << error;
        ASSERT_TRUE(engine.ui().Init(error)) << error;
        engine.LoadScene("Main");
    }

    // Plays the session; drawEveryFrame draws each frame as a window does, else only the frames
    // that are looked at, as a headless run does.
    void CheckSession(bool drawEveryFrame) {
        InputScript script;
        ASSERT_EQ(script.Parse(kSession), "");
        ScriptPlayer player(script.commands, engine.input());
        player.worldToScreen = [](Vec2 w) { return Camera::main()->WorldToScreenPoint(w).xy(); };
        player.findUi = [this](const std::string& name) { return engine.ui().CenterOf(name); };
        std::map<std::string, uint64_t> seen;
        player.screenshot = [&](const std::string& name) {
            Image frame;
            if (!engine.renderer().ReadPixels(frame)) return false;
            seen[name] = Checksum(frame);
            auto it = kExpected.find(name);
            if (it == kExpected.end() || it->second != seen[name]) {
                std::string path = (std::filesystem::temp_directory_path() /
                                    ("squish-screenshot-" + name + ".png"))
                                       .string();
                SavePng(frame, path);
                ADD_FAILURE() << name << " differs (checksum 0x" << std::hex << seen[name]
                              << "); the frame is in " << path;
            }
            return true;
        };
        while (!player.finished()) {
            ASSERT_EQ(player.Advance(engine.timeExact()), "");
            engine.Frame(kDt, drawEveryFrame || player.screenshotPending());
            if (player.screenshotPending()) {
                ASSERT_TRUE(player.SaveScreenshot());
            }
        }
        EXPECT_EQ(seen.size(), kExpected.size());
        EXPECT_EQ(engine.prefs().GetInt("ScoreTotal"), 1);  // the moments include a real pop
    }
};

TEST_F(ScreenshotTest, FramesDrawnEveryFrameMatchThePlainDrawPath) {
    CheckSession(true);
}

TEST_F(ScreenshotTest, FramesDrawnAloneMatchThePlainDrawPath) {
    CheckSession(false);
}

}  // namespace
}  // namespace sq
