// The menus as a player goes through them: the real program, headless, from input scripts, with
// the preference store read back afterwards.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>

#include "core/Prefs.h"
#include "support/MenuScript.h"
#include "support/RunGame.h"
#include "support/StoreProbe.h"

namespace sq {
namespace {

struct UiFlowTest : ::testing::Test {
    TempDir dir{std::string("uiflow-") +
                ::testing::UnitTest::GetInstance()->current_test_info()->name()};

    void SetUp() override {
        // Every flow goes through the hub's interface: without it, or if the game cannot start,
        // each test fails here saying so. The hub comes once the boot has ended.
        dir.Write("probe.play", "wait 2.2\ntap-ui UI\n");
        RunResult probe = Play("probe.play", "probe", "");
        ASSERT_EQ(probe.code, 0) << "the game does not start with the hub's interface \"UI\":\n"
                                 << probe.output;
    }

    RunResult Play(const std::string& script, const std::string& data = "data",
                   const std::string& window = "1080x1920") {
        std::string args =
            "--headless --seed 3 --data-dir " + dir / data + " --play " + dir / script;
        if (!window.empty()) args += " --window " + window;
        return RunGame(args);
    }
    // Writes keys before the run, as a player who has played before would have them.
    void Seed(std::initializer_list<std::pair<const char*, int>> keys) {
        SeedStore(dir.path / "data", keys);
    }
    int Int(const std::string& key, int def = -1) {
        return StoredInt(dir / "data/prefs.db", key, def);
    }
    float Float(const std::string& key) {
        Prefs prefs;
        EXPECT_TRUE(prefs.Open(dir / "data/prefs.db"));
        return prefs.GetFloat(key, -1);
    }
    // Width and height from a PNG's header.
    std::pair<uint32_t, uint32_t> PngSize(const std::string& file) {
        std::string png = dir.Read(file);
        if (png.size() < 24 || png.substr(1, 3) != "PNG") return {0, 0};
        auto be = [&](size_t at) {
            return uint32_t(uint8_t(png[at])) << 24 | uint32_t(uint8_t(png[at + 1])) << 16 |
                   uint32_t(uint8_t(png[at + 2])) << 8 | uint32_t(uint8_t(png[at + 3]));
        };
        return {be(16), be(20)};
    }
};

TEST_F(UiFlowTest, FirstRunAsksForTheFingerModeThenShowsTheStartMenu) {
    // The start menu is not there before the choice.
    dir.Write("early.play", "wait 2.9\ntap-ui btnLevelSelect\n");
    RunResult early = Play("early.play", "early");
    EXPECT_NE(early.code, 0);
    EXPECT_NE(early.output.find("btnLevelSelect"), std::string::npos) << early.output;

    dir.Write("first.play",
              "wait-ui btnOneFinger\n"
              "tap-ui btnOneFinger\n"
              "wait-ui btnConfirmTouchType\n"
              "tap-ui btnConfirmTouchType\n"
              "wait-ui btnLevelSelect\n"  // only shown on the start menu
              "tap-ui btnLevelSelect\n"
              "wait 0.5\n");
    RunResult r = Play("first.play");
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(Int("TouchTypeSelected"), 1);
    EXPECT_EQ(Int("OneFingerMode"), 1);
    EXPECT_EQ(Int("Rated"), 0);
    EXPECT_FLOAT_EQ(Float("Sound"), 0.7f);
}

// In one-finger mode with the tutorial seen, a set is on screen and its bottom row always holds
// a pimple near (1.15, -4.4): holding it pops it for a point, which the menu's total then counts.
TEST_F(UiFlowTest, PopFromTheLevelSelectScoreAndBackByButtonAndByKey) {
    Seed({{"TouchTypeSelected", 1},
          {"OneFingerMode", 1},
          {"TPimpleB", 1},
          {"ScoreTotal", 41},
          {"LevelScore2", 11}});
    dir.Write("pop.play", EnterLevelScript("btnPop") +
                              "down 0 world 1.15 -4.4\n"
                              "wait 4\n"
                              "up 0\n"
                              "wait 0.3\n"
                              "tap-ui txtScoreLevel\n"  // the in-level bar is up
                              "wait 0.2\n"
                              "tap-ui btnBack\n"
                              "wait-ui btnLevelSelect\n"
                              "screenshot " +
                              dir / "menu.png" + "\n" + EnterLevelScript("btnPop") +
                              "key down Escape\n"
                              "wait 0.1\n"
                              "key up Escape\n"
                              "wait-ui txtScoreStart\n"  // the start menu again
                              "wait 0.2\n");
    RunResult r = Play("pop.play");
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(Int("ScoreTotal"), 42);
    EXPECT_EQ(Int("LevelScore2"), 12);
    EXPECT_EQ(Int("AdCount"), 1);
    EXPECT_EQ(PngSize("menu.png"), (std::pair<uint32_t, uint32_t>{1080, 1920}));
}

// The level select's fifth button fades into the flathead scene, and its back button fades out
// to the menu again: three fades in, the boot's into the menu included.
TEST_F(UiFlowTest, FlatheadsFromTheLevelSelectAndBackWithTheFades) {
    Seed({{"TouchTypeSelected", 1}});
    dir.Write("flatheads.play", LevelSelectScript("btnFlatheads") +
                                    "tap-ui btnFlatheads\n"
                                    "wait-ui btnVacuum\n"
                                    "tap-ui btnVacuum\n"
                                    "wait 0.2\n"
                                    "tap-ui btnBack\n"
                                    "wait-ui btnLevelSelect\n");
    RunResult r = Play("flatheads.play");
    ASSERT_EQ(r.code, 0) << r.output;
    size_t fades = 0;
    for (size_t at = r.output.find("Fade In Started"); at != std::string::npos;
         at = r.output.find("Fade In Started", at + 1))
        ++fades;
    EXPECT_EQ(fades, 3u) << r.output;
}

TEST_F(UiFlowTest, TheOptionsTurnSoundOff) {
    Seed({{"TouchTypeSelected", 1}});
    dir.Write("sound.play",
              "wait-ui btnOptions\n"
              "tap-ui btnOptions\n"
              "wait 0.6\n"
              "tap-ui btnSoundOff\n"
              "wait 0.2\n"
              "tap-ui btnCloseOptions\n"
              "wait-ui btnLevelSelect\n"  // the start menu is back
              "wait 0.2\n");
    RunResult r = Play("sound.play");
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(Float("Sound"), 0);
}

// Two taps in adjacent frames are two whole presses: off, then on again.
TEST_F(UiFlowTest, BackToBackTapsEachPressTheirButton) {
    Seed({{"TouchTypeSelected", 1}});
    dir.Write("sound.play",
              "wait-ui btnOptions\n"
              "tap-ui btnOptions\n"
              "wait 0.6\n"
              "tap-ui btnSoundOff\n"
              "tap-ui btnSoundOn\n"
              "wait 0.2\n");
    RunResult r = Play("sound.play");
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_FLOAT_EQ(Float("Sound"), 0.7f);
}

TEST_F(UiFlowTest, ScreensAtTwoPhoneSizes) {
    dir.Write("shots.play",
              "wait-ui btnConfirmTouchType\n"
              "screenshot " +
                  dir / "firstrun.png" +
                  "\n"
                  "wait 0.1\n"
                  "tap-ui btnConfirmTouchType\n"
                  "wait-ui btnLevelSelect\n"
                  "screenshot " +
                  dir / "start.png" + "\nwait 0.1\n" + LevelSelectScript("btnPop") +
                  "wait 0.4\n"  // a picture of the card once it has opened
                  "screenshot " +
                  dir / "levelselect.png" + "\nwait 0.1\n" + IntoLevelScript("btnPop") +
                  "screenshot " + dir / "level.png" +
                  "\n"
                  "wait 0.1\n"
                  "tap-ui btnOptions\n"
                  "wait 0.6\n"
                  "screenshot " +
                  dir / "options.png" +
                  "\n"
                  "wait 0.1\n");
    for (auto [window, w, h] :
         {std::tuple{"1080x1920", 1080u, 1920u}, std::tuple{"720x1280", 720u, 1280u}}) {
        SCOPED_TRACE(window);
        RunResult r = Play("shots.play", std::string("data-") + window, window);
        ASSERT_EQ(r.code, 0) << r.output;
        for (const char* shot :
             {"firstrun.png", "start.png", "levelselect.png", "level.png", "options.png"})
            EXPECT_EQ(PngSize(shot), std::pair(w, h)) << shot;
    }
}

}  // namespace
}  // namespace sq
