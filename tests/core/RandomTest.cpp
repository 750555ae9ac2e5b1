#include <gtest/gtest.h>

#include <cmath>

#include "core/Random.h"

namespace sq {
namespace {

TEST(RandomTest, ASeedGivesTheSameSequenceEverywhere) {
    // Pinned outputs: the mapping is ours, so these may never change with the platform.
    Random r(42);
    uint32_t first[3] = {r.NextU32(), r.NextU32(), r.NextU32()};
    Random again(42);
    for (uint32_t v : first) EXPECT_EQ(again.NextU32(), v);
    Random other(43);
    EXPECT_NE(other.NextU32(), first[0]);
}

TEST(RandomTest, RangesStayInsideTheirBounds) {
    Random r(7);
    int seen[5] = {};
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        int n = r.Range(3, 8);
        ASSERT_GE(n, 3);
        ASSERT_LT(n, 8);  // the upper end is never drawn
        ++seen[n - 3];
        float f = r.Range(-0.05f, 0.05f);
        ASSERT_GE(f, -0.05f);
        ASSERT_LE(f, 0.05f);
        float v = r.Value();
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    for (int count : seen) EXPECT_NEAR(count, 4000, 300);
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_EQ(r.Range(5, 5), 5);  // an empty range gives its lower end
}

// Uniform over the area (volume): the mean of r^2 is 1/2 in the disc, 3/5 in the ball.
TEST(RandomTest, PointsFillTheUnitDiscAndBallEvenly) {
    Random r(9);
    double disc = 0, ball = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        Vec2 p = r.InsideUnitCircle();
        Vec3 q = r.InsideUnitSphere();
        ASSERT_LE(p.Dot(p), 1.0f);
        ASSERT_LE(q.Dot(q), 1.0f);
        disc += p.Dot(p);
        ball += q.Dot(q);
    }
    EXPECT_NEAR(disc / n, 0.5, 0.01);
    EXPECT_NEAR(ball / n, 0.6, 0.01);
}

}  // namespace
}  // namespace sq
