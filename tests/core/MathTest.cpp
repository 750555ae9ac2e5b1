// The angle helpers the turning parts use: the signed shorter difference, and a turn toward a
// target by at most some degrees a step.
#include <gtest/gtest.h>

#include <cmath>

#include "core/Math.h"

namespace sq {
namespace {

// Two angles name the same rotation about z.
::testing::AssertionResult SameRotation(float a, float b) {
    float off = std::remainder(a - b, 360.0f);
    if (std::fabs(off) < 1e-3f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " and " << b << " are " << off << " apart";
}

TEST(AngleTest, DeltaAngleIsTheSignedShorterWayRound) {
    struct Case {
        float a, b, delta;
    };
    const Case cases[] =
        {
            {0, 90, 90},     {90, 0, -90},     {-90, -100, -10}, {-100, -90, 10},
            {170, -170, 20}, {-170, 170, -20}, {350, 10, 20},    {10, 350, -20},
            {10, 370, 0},    {-720, 45, 45},   {1080, -1080, 0}, {-179.5f, 179.5f, -1},
            {0, 180, 180},  // exactly opposite: always +180, never -180
            {0, -180, 180},  {180, 0, 180},    {0, 540, 180},
        };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "from " << c.a << " to " << c.b);
        EXPECT_NEAR(DeltaAngle(c.a, c.b), c.delta, 1e-4f);
    }
}

TEST(AngleTest, RotateTowardsTurnsByAtMostNAlongTheShorterArc) {
    struct Case {
        float from, to, maxDeg, expected;
    };
    const Case cases[] = {
        {0, 90, 10, 10},      {90, 0, 10, 80},      {0, 90, 90, 90},
        {0, 90, 200, 90},     {-90, -100, 5, -95},  {-100, -90, 5, -95},
        {170, -170, 5, 175},  {-170, 170, 5, -175}, {170, -170, 30, -170},
        {179, -179, 1, 180},  {350, 10, 5, 355},    {10, 350, 5, 5},
        {-720, 45, 10, -710}, {45, -720, 10, 35},   {30, 30, 5, 30},
        {10, 370, 5, 10},  // the same rotation: already there
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "from " << c.from << " to " << c.to << " by " << c.maxDeg);
        EXPECT_TRUE(SameRotation(RotateTowards(c.from, c.to, c.maxDeg), c.expected));
    }
}

TEST(AngleTest, RotateTowardsLandsExactlyOnTheTarget) {
    // Steps of 3 toward 10: three full steps, then the last 1 degree lands on the target itself.
    float angle = 0;
    for (float expected : {3.0f, 6.0f, 9.0f}) {
        angle = RotateTowards(angle, 10, 3);
        EXPECT_NEAR(angle, expected, 1e-5f);
    }
    EXPECT_EQ(RotateTowards(angle, 10, 3), 10.0f);
    // Within about 0.16 degrees it snaps to the target however small the step; beyond, it steps.
    EXPECT_EQ(RotateTowards(0, 0.15f, 0.01f), 0.15f);
    EXPECT_EQ(RotateTowards(-179.95f, 179.95f, 0.01f), 179.95f);  // across the wrap
    EXPECT_NEAR(RotateTowards(0, 0.2f, 0.01f), 0.01f, 1e-6f);
    EXPECT_NEAR(RotateTowards(0, -0.2f, 0.01f), -0.01f, 1e-6f);
}

TEST(AngleTest, RotateTowardsFromTheOppositeSideStillTurnsTheFullStep) {
    // Both ways round are as short; either way the turn is N degrees off the start.
    for (float from : {0.0f, 90.0f, -45.0f}) {
        float to = from + 180;
        float turned = RotateTowards(from, to, 20);
        SCOPED_TRACE(::testing::Message() << "from " << from << " got " << turned);
        EXPECT_NEAR(std::fabs(std::remainder(turned - from, 360.0f)), 20, 1e-4f);
        EXPECT_NEAR(std::fabs(std::remainder(turned - to, 360.0f)), 160, 1e-4f);
    }
}

}  // namespace
}  // namespace sq
