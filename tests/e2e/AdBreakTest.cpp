// The ads from the command line: each --ads mode as the boot reports it, and a run of "Pop" in
// which the 41st point opens the ad break, the countdown runs, the interstitial is shown over the
// paused game and closed, and play goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/MenuScript.h"
#include "support/RunGame.h"
#include "support/StoreProbe.h"

namespace sq {
namespace {

struct AdBreakTest : ::testing::Test {
    TempDir dir{std::string("ads-") +
                ::testing::UnitTest::GetInstance()->current_test_info()->name()};
    void SetUp() override {
        // A plain set of pimples from the start.
        SeedStore(dir.path / "data",
                  {{"TouchTypeSelected", 1}, {"OneFingerMode", 1}, {"TPimpleB", 1}});
    }
    RunResult Run(const std::string& args, const std::string& script) {
        dir.Write("run.play", script);
        return RunGame("--headless --seed 1 --data-dir " + dir / "data" + " --log " +
                       dir / "run.log" + " --play " + dir / "run.play " + args);
    }
    int Int(const std::string& key) { return StoredInt(dir / "data/prefs.db", key, -1); }
};

struct ModeCase {
    const char* mode;
    std::vector<std::string> said;     // in the log
    std::vector<std::string> notSaid;  // nowhere in the log
};

struct AdModeTest : AdBreakTest, ::testing::WithParamInterface<ModeCase> {};

TEST_P(AdModeTest, TheBootSaysWhatTheHouseAdsDid) {
    const ModeCase& c = GetParam();
    RunResult r = Run(std::string("--ads ") + c.mode, EnterLevelScript("btnPop") + "wait 8\n");
    ASSERT_EQ(r.code, 0) << r.output;
    std::string log = dir.Read("run.log");
    for (const std::string& line : c.said)
        EXPECT_NE(log.find(line + "\n"), std::string::npos) << line << "\n" << log;
    for (const std::string& line : c.notSaid)
        EXPECT_EQ(log.find(line), std::string::npos) << line << "\n" << log;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, AdModeTest,
    ::testing::Values(
        ModeCase{
            "ok",
            {"boot: AppManager: ADS LOADED", "boot: AppManager: BANNER AD LOADED",
             "boot: AppManager: INTERSTITIAL AD LOADED", "boot: AppManager: REWARDED AD LOADED"},
            {"FAIL"}},
        ModeCase{"off",
                 {"boot: AdManager: DON'T INITIALIZE", "boot: AppManager: BOOT ADS SKIPPED"},
                 {"INITIALIZING", "AD LOADED"}},
        ModeCase{"init-fail", {"boot: AppManager: ADS FAILED"}, {"AD LOADED", "Banner"}},
        ModeCase{"load-fail",
                 {"Banner Error: no house banner to serve",
                  "boot: AppManager: INTERSTITIAL AD FAILED LOAD",
                  "boot: AppManager: REWARDED AD FAILED LOAD"},
                 {"AD LOADED"}},
        // The boot is not waited for: the late answers come once the level is up.
        ModeCase{"slow",
                 {"boot: AppManager: ADS LOADED", "boot: AppManager: BANNER AD LOADED",
                  "boot: AppManager: INTERSTITIAL AD LOADED"},
                 {"FAIL"}}),
    [](const auto& info) {
        std::string name = info.param.mode;
        std::erase(name, '-');
        return name;
    });

TEST_F(AdBreakTest, AnUnknownModeIsRefused) {
    RunResult r = RunGame("--headless --ads sometimes");
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_NE(r.output.find("--ads needs ok, off"), std::string::npos) << r.output;
}

// With this seed the first eleven sets hold 40 pimples, so the first pimple of the twelfth is
// the 41st point. The watch button is waited for: it is there only while the break is up.
// The script's wait under the interstitial runs out though the game stands still there.
TEST_F(AdBreakTest, TheFortyFirstPointOpensTheAdBreakAndPlayGoesOnAfterTheInterstitial) {
    std::string script = EnterLevelScript("btnPop");
    for (int set = 0; set < 11; ++set) script += PlaySet(set, {0, 1, 2, 3}) + "wait 2.5\n";
    script += PlaySet(11, {0});
    script += "wait-ui btnWatchAd\nscreenshot " + dir / "adbreak.png" +
              "\nwait-ui btnHouseAdClose 10\nwait 0.5\nscreenshot " + dir / "interstitial.png" +
              "\ntap-ui btnHouseAdClose\nwait 0.5\n";
    script += PlaySet(11, {1, 2}) + "wait 0.5\n";
    RunResult r = Run("", script);
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(Int("LevelScore2"), 43) << "the sets did not hold the pimples counted on";
    EXPECT_EQ(Int("AdCount"), 2);  // 0 at the 41st point, then two more
    std::string log = dir.Read("run.log");
    // Loaded at the boot, and again once the first was watched.
    size_t first = log.find("boot: AppManager: INTERSTITIAL AD LOADED");
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_NE(log.find("boot: AppManager: INTERSTITIAL AD LOADED", first + 1), std::string::npos)
        << log;
    EXPECT_TRUE(std::filesystem::exists(dir.path / "adbreak.png"));
    EXPECT_TRUE(std::filesystem::exists(dir.path / "interstitial.png"));
}

}  // namespace
}  // namespace sq
