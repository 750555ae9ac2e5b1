// Squeezing blackheads as a player does: the real program, headless, from input scripts, with the
// preference store and the screenshots read back afterwards. The "Squeeze" level opens with its
// tutorial blackhead.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/LevelRun.h"

namespace sq {
namespace {

// Where the tutorial blackhead's opening is, in world units and in screenshot pixels (the level
// camera frames 240 pixels to the unit, its centre 1.815 below the origin).
constexpr char kPore[] = "world 0 -3.25";
constexpr int kOpeningX = 540, kOpeningY = 1304;

struct SqueezeTest : LevelRun {
    SqueezeTest() : LevelRun("btnSqueeze") {}
    // Pixels that differ between two screenshots in the patch of skin above the opening, where
    // the plug comes out; the tutorial hand's fingertip stays below it.
    int ChangedAboveTheOpening(const std::string& a, const std::string& b) {
        SDL_Surface* sa = IMG_Load((run / a).c_str());
        SDL_Surface* sb = IMG_Load((run / b).c_str());
        EXPECT_TRUE(sa && sb) << a << " " << b;
        if (!sa || !sb) return -1;
        SDL_Surface* pa = SDL_ConvertSurfaceFormat(sa, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_Surface* pb = SDL_ConvertSurfaceFormat(sb, SDL_PIXELFORMAT_RGBA32, 0);
        int changed = 0;
        for (int y = kOpeningY - 504; y < kOpeningY - 44; ++y)
            for (int x = kOpeningX - 205; x < kOpeningX + 205; ++x) {
                const auto* p = static_cast<const uint8_t*>(pa->pixels) + y * pa->pitch + x * 4;
                const auto* q = static_cast<const uint8_t*>(pb->pixels) + y * pb->pitch + x * 4;
                if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 24)
                    ++changed;
            }
        for (SDL_Surface* s : {sa, sb, pa, pb}) SDL_FreeSurface(s);
        return changed;
    }
    void ExpectOnePoint() {
        EXPECT_EQ(Int("LevelScore3"), 1);
        EXPECT_EQ(Int("ScoreTotal"), 1);
        EXPECT_EQ(Int("AdCount"), 1);
    }
};

TEST_F(SqueezeTest, OneFingerHeldOnTheBlackheadBringsThePlugOutForAPoint) {
    Seed(1);
    RunResult r = Play(std::string("down 0 ") + kPore + "\nwait 2\nup 0\n");
    ASSERT_EQ(r.code, 0) << r.output;
    ExpectOnePoint();
    EXPECT_EQ(Int("TBlackheadB"), 1);  // the tutorial of one-finger mode is done
}

TEST_F(SqueezeTest, AShortSqueezeStopsThePlugPartWayAndASecondBringsItOut) {
    Seed(1);
    const std::string pore = kPore;
    const std::string half = "screenshot " + run / "before.png" + "\ndown 0 " + pore +
                             "\nwait 0.15\nup 0\nwait 1.5\nscreenshot " + run / "stopped.png" +
                             "\nwait 1\nscreenshot " + run / "later.png" + "\n";
    RunResult r = Play(half);
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(Int("ScoreTotal"), 0);
    // Part of the plug stands out of the opening, and stays where it stopped once the squeezed
    // skin has settled.
    EXPECT_GT(ChangedAboveTheOpening("before.png", "stopped.png"), 150);
    EXPECT_LT(ChangedAboveTheOpening("stopped.png", "later.png"), 20);

    r = Play(half + "down 0 " + pore + "\nwait 2\nup 0\n");
    ASSERT_EQ(r.code, 0) << r.output;
    ExpectOnePoint();
}

TEST_F(SqueezeTest, TwoFingersPinchingTheBlackheadBringThePlugOutForAPoint) {
    Seed(0);
    RunResult r = Play(
        "down 0 world -0.3 -3.25\ndown 1 world 0.3 -3.25\nwait 0.05\n"
        "move 0 world -0.05 -3.25\nmove 1 world 0.05 -3.25\nwait 2\nup 0\nup 1\n");
    ASSERT_EQ(r.code, 0) << r.output;
    ExpectOnePoint();
    EXPECT_EQ(Int("TBlackheadA"), 1);
}

TEST_F(SqueezeTest, ALightPinchLeavesThePlugIn) {
    Seed(0);
    RunResult r = Play(
        "down 0 world -0.3 -3.25\ndown 1 world 0.3 -3.25\nwait 0.05\n"
        "move 0 world -0.2 -3.25\nmove 1 world 0.2 -3.25\nwait 2\nup 0\nup 1\n");
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(Int("ScoreTotal"), 0);
}

}  // namespace
}  // namespace sq
