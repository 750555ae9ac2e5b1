// Popping a pimple as a player does: the real program, headless, from input scripts, with the
// preference store read back afterwards. The "Pop" level opens with its tutorial pimple.
#include <gtest/gtest.h>

#include <string>

#include "support/LevelRun.h"

namespace sq {
namespace {

struct PopTest : LevelRun {
    PopTest() : LevelRun("btnPop") {}
    void ExpectOnePoint() {
        EXPECT_EQ(Int("LevelScore2"), 1);
        EXPECT_EQ(Int("ScoreTotal"), 1);
        EXPECT_EQ(Int("AdCount"), 1);
    }
};

// Long enough for the slowest pop: the first fill and ten goo phases.
TEST_F(PopTest, OneFingerHeldOnThePimplePopsItForAPoint) {
    Seed(1);
    RunResult r = Play("down 0 world 0 -3.25\nwait 3\nup 0\n");
    ASSERT_EQ(r.code, 0) << r.output;
    ExpectOnePoint();
}

TEST_F(PopTest, TwoFingersPinchingThePimplePopItForAPoint) {
    Seed(0);
    RunResult r = Play(
        "down 0 world -0.3 -3.25\ndown 1 world 0.3 -3.25\nwait 0.05\n"
        "move 0 world -0.05 -3.25\nmove 1 world 0.05 -3.25\nwait 3\nup 0\nup 1\n");
    ASSERT_EQ(r.code, 0) << r.output;
    ExpectOnePoint();
}

TEST_F(PopTest, ALightTouchDoesNotPop) {
    Seed(0);
    RunResult r = Play(
        "down 0 world -0.3 -3.25\ndown 1 world 0.3 -3.25\nwait 0.05\n"
        "move 0 world -0.25 -3.25\nmove 1 world 0.25 -3.25\nwait 3\nup 0\nup 1\n");
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(Int("ScoreTotal"), 0);
    EXPECT_EQ(Int("LevelScore2"), 0);
}

}  // namespace
}  // namespace sq
