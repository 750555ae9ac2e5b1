// Plucking a hair as a player does: the real program, headless, from input scripts, with the
// preference store read back afterwards. The "Pluck" level opens with its tutorial hair, whose
// root is on the skin at (0, -3.03).
#include <gtest/gtest.h>

#include <string>

#include "support/LevelRun.h"

namespace sq {
namespace {

struct PluckTest : LevelRun {
    PluckTest() : LevelRun("btnPluck") {}
};

// Far enough (past 1.225 from where the finger came down) and long enough (about 0.22 s).
const char* kPluck =
    "down 0 world 0 -3.1\nwait 0.05\nmove 0 world 0.3 -1.6\nwait 0.5\nup 0\nwait 1\n";

TEST_F(PluckTest, ADragFromTheRootFarAndLongEnoughPlucksTheHairForAPoint) {
    for (int oneFinger : {1, 0}) {
        SCOPED_TRACE(oneFinger ? "one finger" : "two fingers");
        Seed(oneFinger);
        RunResult r = Play(kPluck);
        ASSERT_EQ(r.code, 0) << r.output;
        EXPECT_EQ(Int("LevelScore1"), 1);
        EXPECT_EQ(Int("ScoreTotal"), 1);
        EXPECT_EQ(Int("AdCount"), 1);
        EXPECT_EQ(Int("THair"), 1);  // the tutorial's set is done
        std::filesystem::remove_all(run.path / "data");
    }
}

TEST_F(PluckTest, ADragLetGoTooSoonOrHeldTooShortScoresNothing) {
    Seed(1);
    RunResult r = Play(
        "down 0 world 0 -3.1\nwait 0.05\nmove 0 world 0.3 -1.6\nwait 0.15\nup 0\nwait 0.5\n"
        "down 0 world 0 -3.1\nwait 0.05\nmove 0 world 0.2 -2.1\nwait 2\nup 0\n");
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(Int("ScoreTotal"), 0);
    EXPECT_EQ(Int("LevelScore1"), 0);
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(run / "data/prefs.db"));
    EXPECT_FALSE(prefs.HasKey("THair"));
}

}  // namespace
}  // namespace sq
