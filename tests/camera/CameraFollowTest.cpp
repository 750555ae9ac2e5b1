#include <gtest/gtest.h>

#include <cmath>

#include "camera/BackgroundMover.h"
#include "camera/CameraFollow.h"
#include "camera/CameraTitle.h"
#include "core/Camera.h"
#include "core/Engine.h"
#include "core/Renderer.h"
#include "core/Ui.h"

namespace sq {
namespace {

// The closed form of the framing: the view is `width` units wide (a level's 4.5, close enough for
// a set's pores to fill most of it; the menu's 7.085) and the skin line y -4.4 lies 90 pixels
// plus `margin` of the height above the bottom edge.
constexpr float kWidth = 4.5f;
float ExpectedY(float w, float h, float margin, float width = kWidth) {
    float size = width / w * 0.5f * h;
    return (1 - 2 * margin) * size - 4.4f - 90 * width / w;
}

struct CameraFollowTest : ::testing::Test {
    Engine engine{3};
    SceneObject* object = nullptr;
    Camera* camera = nullptr;
    CameraFollow* follow = nullptr;
    BackgroundMover* mover = nullptr;

    void SetUp() override {
        // Set before the first frame, since that frame takes its framing from the screen size.
        engine.renderer().width = 1080;
        engine.renderer().height = 1920;
        object = engine.CreateObject("Main Camera");
        object->SetPosition({0, 0, -10});
        camera = object->AddComponent<Camera>();
        follow = object->AddComponent<CameraFollow>();
        // The backdrop the level's camera always carries.
        SceneObject* backdrop = engine.CreateObject("Backdrop");
        mover = backdrop->AddComponent<BackgroundMover>();
        mover->groundTemplate = [](Engine& e) { return e.CreateObject("tile"); };
        mover->sky = engine.CreateObject("Sky");
        follow->background = backdrop;
        engine.Frame(0.001f, false);  // starts the camera, no physics step yet
    }
    // One frame of exactly one physics step.
    void Step() { engine.Frame(Engine::kFixedStep, false); }
    Vec3 At() const { return object->position(); }
};

TEST_F(CameraFollowTest, FramesAPhoneScreen) {
    EXPECT_NEAR(camera->orthographicSize, 4, 1e-5f);
    EXPECT_NEAR(At().y, -1.815f, 1e-5f);
    EXPECT_EQ(At().x, 0);
    EXPECT_EQ(At().z, -10);
    EXPECT_NEAR(camera->WorldToScreenPoint({0, -4.4f, 0}).y, 339.6f, 0.01f);
    EXPECT_EQ(camera->backgroundColor, (Rgba{0.7529412f, 0.7176471f, 0.85490197f, 1}));
    EXPECT_EQ(follow->finalSmoothedPos, At());
}

TEST_F(CameraFollowTest, FramesEveryScreenShapeAndAgainAfterAResize) {
    struct Size {
        int w, h;
    } sizes[] = {{720, 1280}, {1440, 3200}, {1080, 2520}, {1081, 1919}};
    for (Size s : sizes) {
        engine.renderer().width = s.w;
        engine.renderer().height = s.h;
        engine.Frame(0.001f, false);
        EXPECT_NEAR(camera->orthographicSize, kWidth / s.w * 0.5f * s.h, 1e-5f) << s.w;
        EXPECT_NEAR(At().y, ExpectedY(s.w, s.h, 0.13f), 2e-5f) << s.w << "x" << s.h;
        EXPECT_NEAR(camera->ScreenToWorldPoint({float(s.w), 0, 0}).x -
                        camera->ScreenToWorldPoint({0, 0, 0}).x,
                    kWidth, 1e-4f);
        EXPECT_EQ(follow->finalSmoothedPos, At());
    }
}

// Screens too short for the 4.5-unit width (landscape, a small desktop window) show more skin
// instead: every pore of a set, the top row's hair included, lies on screen below the level bar,
// and the skin line keeps its place above the banner.
TEST_F(CameraFollowTest, ShortScreensShowEveryPoreOfASetBelowTheBar) {
    struct Size {
        int w, h;
    } sizes[] = {{1920, 1080}, {1280, 720},  {1000, 600}, {700, 900},
                 {1080, 2520}, {1000, 1000}, {1536, 2048}};
    for (Size s : sizes) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        engine.renderer().width = s.w;
        engine.renderer().height = s.h;
        engine.Frame(0.001f, false);
        float bar = CameraFollow::kTopBarUnits * engine.ui().scale();
        EXPECT_NEAR(camera->WorldToScreenPoint({0, -4.4f, 0}).y, 90 + 0.13f * s.h, 0.05f);
        // The set's outer pores with their width, the top row's hair.
        for (Vec3 p : {Vec3{-1.9f, -4.7f, 0}, Vec3{1.9f, 0.95f, 0}}) {
            Vec3 at = camera->WorldToScreenPoint(p);
            EXPECT_GE(at.x, 0);
            EXPECT_LE(at.x, s.w);
            EXPECT_GE(at.y, 0);
            EXPECT_LE(at.y, s.h - bar + 0.05f);
        }
        EXPECT_GE(camera->ScreenToWorldPoint({float(s.w), 0, 0}).x -
                      camera->ScreenToWorldPoint({0, 0, 0}).x,
                  kWidth - 1e-4f);
    }
}

TEST_F(CameraFollowTest, EightUnitMoveTakes56StepsAndEndsOnTheTarget) {
    const Vec3 start = At();
    follow->StartMove(start.x + 8);
    EXPECT_EQ(follow->targetPos, (Vec3{8, start.y, start.z}));
    int steps = 0;
    float firstSpeed = 0, peakSpeed = 0;
    // The cap turns a camera that never arrives into a failed count instead of an endless loop.
    while (follow->moveCam && steps < 1000) {
        Step();
        ++steps;
        if (steps == 1) firstSpeed = follow->currentSpeed;
        peakSpeed = std::max(peakSpeed, follow->currentSpeed);
        EXPECT_EQ(At().y, start.y);  // only x travels
        EXPECT_EQ(At().z, start.z);
    }
    EXPECT_EQ(steps, 56);
    // Compared exactly. A move that stopped just short would shift the start of the next one, and
    // the error would grow from set to set.
    EXPECT_EQ(At(), (Vec3{8, start.y, start.z}));
    EXPECT_NEAR(firstSpeed, 0.3f, 1e-5f);  // eases in from 1.1 - 0.8
    EXPECT_LT(peakSpeed, 0.6f);
    EXPECT_GT(peakSpeed, 0.58f);
    EXPECT_EQ(follow->finalSmoothedPos, At());
    // The next set is as far again, and the move as long.
    follow->StartMove(At().x + 8);
    for (steps = 0; follow->moveCam && steps < 1000; ++steps) Step();
    EXPECT_EQ(steps, 56);
    EXPECT_EQ(At().x, 16);
}

TEST_F(CameraFollowTest, ShakeStepCounts) {
    // shake amount, leftover of an earlier shake, steps spent off the rest position
    struct Case {
        // The leftover is zero or negative because a shake ends at or below zero and keeps the
        // remainder. It is added to the next amount: 1 after -0.26 gives 0.74 and lasts 3 steps,
        // where a full 1 lasts 4.
        float amount;
        float leftover;
        int offsetSteps;
    } cases[] = {{1, 0, 4}, {0.75f, 0, 3}, {0.75f, -0.08f, 3}, {1, -0.26f, 3}, {0.05f, 0, 1}};
    for (const Case& c : cases) {
        follow->shakeDuration = c.leftover;
        const Vec3 rest = At();
        follow->AddShake(c.amount);
        EXPECT_NEAR(follow->shakeDuration, c.amount + c.leftover, 1e-6f);
        int offset = 0;
        for (int i = 0; i < 20 && follow->shaking; ++i) {
            Step();
            // The step that brings the camera back to rest is not counted, so the number covers
            // displaced steps alone.
            if (At() != rest) {
                ++offset;
                // The offset stays within a quarter of a unit, whatever the amount.
                EXPECT_LE(Distance(At(), rest), 0.25f + 1e-5f);
            }
        }
        EXPECT_EQ(offset, c.offsetSteps) << c.amount << " after " << c.leftover;
        EXPECT_EQ(At(), rest);
        EXPECT_LE(follow->shakeDuration, 0);
    }
}

TEST_F(CameraFollowTest, OverlappingShakesSettleOnTheFirstRestPosition) {
    const Vec3 rest = At();
    follow->AddShake(1);
    Step();
    Step();
    ASSERT_NE(At(), rest);
    follow->AddShake(0.75f);  // the camera stands off rest right now
    // Taking the present position as the new rest would leave the camera displaced for good, a
    // little further with each overlap.
    EXPECT_EQ(follow->finalSmoothedPos, rest);
    while (follow->shaking) Step();
    EXPECT_EQ(At(), rest);
}

TEST_F(CameraFollowTest, AShakeOutlastingAMoveSettlesOnTheTarget) {
    const Vec3 start = At();
    follow->StartMove(start.x + 8);
    while (follow->step < 0.99f) Step();
    // Begun just before arrival, so the shake is still running when the move ends and must then
    // settle on the target, not on a point along the way.
    follow->AddShake(1);
    while (follow->moveCam || follow->shaking) Step();
    EXPECT_EQ(At(), (Vec3{8, start.y, start.z}));
}

TEST_F(CameraFollowTest, AMoveBegunMidShakeKeepsTheRestHeight) {
    const Vec3 start = At();
    follow->AddShake(1);
    Step();
    ASSERT_NE(At().y, start.y);
    follow->StartMove(8);
    // The move starts from the rest position. Starting from the shaken one would carry its height
    // offset through the whole glide.
    EXPECT_EQ(follow->startPos, start);
    while (follow->moveCam || follow->shaking) Step();
    EXPECT_EQ(At(), (Vec3{8, start.y, start.z}));
}

TEST_F(CameraFollowTest, ResizeDuringAMoveKeepsGoingAtTheNewHeight) {
    follow->StartMove(8);
    // Ten of 56 steps, so the resize falls well inside the move. The x target must survive while
    // the height changes.
    for (int i = 0; i < 10; ++i) Step();
    engine.renderer().width = 720;
    engine.renderer().height = 1600;
    while (follow->moveCam) Step();
    EXPECT_EQ(At().x, 8);
    EXPECT_NEAR(At().y, ExpectedY(720, 1600, 0.13f), 2e-5f);
}

TEST_F(CameraFollowTest, MoveSwitchesTheBackdropOnAndOff) {
    Step();
    EXPECT_FALSE(mover->moveBG);
    follow->StartMove(8);
    // Already on before the next frame, so the backdrop follows the glide from its first step.
    EXPECT_TRUE(mover->moveBG);
    while (follow->moveCam) Step();
    EXPECT_FALSE(mover->moveBG);
}

// Reduced motion: the camera is on the target the first frame and the backdrop has followed it
// (a whole backdrop step on, the sky by its share of the way) when the move ends a frame later.
TEST_F(CameraFollowTest, ACutJumpsInOneFrameAndTheBackdropFollows) {
    mover->backgroundSize = 8;
    mover->skySpeed = 0.5f;
    mover->skySize = 7.99f;
    Step();
    const Vec3 start = At();
    const Vec3 sky = mover->sky->position();
    follow->cut = true;
    follow->StartMove(start.x + 8);
    Step();
    EXPECT_EQ(At(), (Vec3{8, start.y, start.z}));
    EXPECT_TRUE(follow->moveCam);
    Step();
    EXPECT_FALSE(follow->moveCam);
    EXPECT_FALSE(mover->moveBG);
    EXPECT_EQ(At(), (Vec3{8, start.y, start.z}));
    EXPECT_EQ(follow->finalSmoothedPos, At());
    EXPECT_EQ(mover->object->position().x, 8);
    EXPECT_FLOAT_EQ(mover->sky->position().x, sky.x + 4);
}

TEST(CameraTitleTest, FramesAPhoneScreenWithItsOwnMargin) {
    Engine engine;
    SceneObject* o = engine.CreateObject("Main Camera");
    o->SetPosition({0, 0, -10});
    auto* camera = o->AddComponent<Camera>();
    o->AddComponent<CameraTitle>();
    engine.Frame(0.001f, false);
    EXPECT_NEAR(camera->orthographicSize, 6.29778f, 1e-5f);
    EXPECT_NEAR(o->position().y, -0.26708f, 1e-5f);
    EXPECT_EQ(camera->backgroundColor, (Rgba{0.7529412f, 0.7176471f, 0.85490197f, 1}));
    engine.renderer().width = 1200;
    engine.renderer().height = 1600;
    engine.Frame(0.001f, false);
    EXPECT_NEAR(o->position().y, ExpectedY(1200, 1600, 0.125f, 7.085f), 2e-5f);
    EXPECT_EQ(o->position().x, 0);
    EXPECT_EQ(o->position().z, -10);
}

TEST(CameraTitleTest, AnEmptyScreenLeavesTheViewAlone) {
    Engine engine;
    // The framing divides by the width, so zero must be caught first. The camera then keeps its
    // initial size of 5 and its place at the origin.
    engine.renderer().width = 0;  // a minimised window
    SceneObject* o = engine.CreateObject("Main Camera");
    auto* camera = o->AddComponent<Camera>();
    o->AddComponent<CameraTitle>();
    engine.Frame(0.001f, false);
    EXPECT_EQ(camera->orthographicSize, 5);
    EXPECT_EQ(o->position(), (Vec3{0, 0, 0}));
}

}  // namespace
}  // namespace sq
