// What the comfort options change in a level: a pulse on every pop and point while vibration is
// on, and no camera shake while motion is reduced.
#include "camera/CameraFollow.h"
#include "core/Haptics.h"
#include "support/CaseName.h"
#include "support/LevelFixture.h"

namespace sq {
namespace {

struct Case {
    const char* name;
    int vibration;      // -1: never set
    int reducedMotion;  // -1: never set
    bool pulses, shakes;
};

struct ComfortOptionsTest : LevelFixture, ::testing::WithParamInterface<Case> {};

TEST_P(ComfortOptionsTest, PopsAndPointsPulseAndShakeByTheOptions) {
    const Case& c = GetParam();
    if (c.vibration >= 0) engine.prefs().SetInt("Vibration", c.vibration);
    if (c.reducedMotion >= 0) engine.prefs().SetInt("ReducedMotion", c.reducedMotion);
    EnterLevel(4);
    Frames(60);
    Haptics& haptics = engine.haptics();
    CameraFollow& camera = *Camera::main()->object->GetComponent<CameraFollow>();
    ASSERT_FALSE(camera.shaking);

    GameControl::Instance->ScorePoint();
    EXPECT_EQ(haptics.pulseCount, c.pulses ? 1 : 0);
    EXPECT_EQ(camera.shaking, c.shakes);
    EXPECT_FLOAT_EQ(haptics.lastStrength, c.pulses ? 0.6f : 0);
    Frames(30);
    GameControl::Instance->ShakeCam(0.75f);  // as a pimple pops
    EXPECT_EQ(haptics.pulseCount, c.pulses ? 2 : 0);
    EXPECT_FLOAT_EQ(haptics.lastStrength, c.pulses ? 0.45f : 0);
    EXPECT_EQ(camera.shaking, c.shakes);
}

INSTANTIATE_TEST_SUITE_P(Options, ComfortOptionsTest,
                         ::testing::Values(Case{"NeverSet", -1, -1, true, true},
                                           Case{"VibrationOff", 0, 0, false, true},
                                           Case{"MotionReduced", 1, 1, true, false},
                                           Case{"BothOff", 0, 1, false, false}),
                         CaseName());

}  // namespace
}  // namespace sq
