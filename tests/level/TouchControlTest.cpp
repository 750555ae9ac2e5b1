#include "core/AnimatorController.h"
#include "level/SceneControl.h"
#include "support/LevelFixture.h"

namespace sq {
namespace {

// Pores placed by hand in a Random level, which lays out no tutorial.
struct TouchControlTest : LevelFixture {
    void SetUp() override {
        LevelFixture::SetUp();
        EnterLevel(4);
        // Clear the random set away so that only the pores of each test are on screen.
        ClearPores();
    }
    void ClearPores() {
        for (auto& [tag, ring] : ObjectPooler::Instance->poolDictionary)
            for (SceneObject* o : ring.items) o->SetActive(false);
    }
    SceneObject* Place(const char* tag, Vec3 at, int row = 2) {
        return ObjectPooler::Instance->SpawnFromPool(tag, at, row, 0, 0);
    }
    void SetMode(bool oneFinger) { Touch().SetFingerMode(oneFinger); }
    float UnitsToPx(float units) { return units * Camera::main()->pixelsPerUnit(); }
};

TEST_F(TouchControlTest, HitTestPrefersHairThenTheNearestInY) {
    SetMode(true);
    Place("PimpleStatic", {0, -2.0f, 0});
    Place("HairStatic", {0.3f, -2.4f, 0});
    engine.input().FingerDown(0, ScreenOf(Vec3{0, -2.05f, 0}));
    Frames(1);
    EXPECT_EQ(Touch().hitTag, "Hair");  // within reach it wins though the pimple is nearer
    engine.input().FingerUp(0);
    Frames(1);

    ClearPores();
    Touch().StartLevel();
    SceneObject* upper = Place("PimpleStatic", {0, -2.0f, 0}, 1);
    SceneObject* lower = Place("PimpleStatic", {0.1f, -2.5f, 0}, 2);
    Tap(0, ScreenOf(Vec3{0, -2.3f, 0}));
    EXPECT_FALSE(lower->activeSelf());  // 0.2 away in y beats 0.3
    EXPECT_TRUE(upper->activeSelf());
}

TEST_F(TouchControlTest, OneFingerHoldSqueezesFullyAndLiftingEnds) {
    SetMode(true);
    SceneObject* pore = Place("PimpleStatic", {0, -2, 0});
    engine.input().FingerDown(0, ScreenOf(pore));
    Frames(3);
    EXPECT_TRUE(Touch().touchStarted);
    EXPECT_EQ(Touch().leftOffset.x, 1);
    EXPECT_EQ(Touch().rightOffset.x, -1);  // handed on negated: full pressure both sides
    engine.input().FingerUp(0);
    Frames(1);
    EXPECT_FALSE(Touch().touchStarted);
    EXPECT_EQ(Touch().leftOffset.x, 0);
    EXPECT_EQ(Touch().rightOffset.x, 0);
}

TEST_F(TouchControlTest, TwoFingerOffsetsAreTheFingersTravelSinceTheyLanded) {
    SetMode(false);
    SceneObject* pore = Place("PimpleStatic", {0, -2, 0});
    Vec2 centre = ScreenOf(pore);
    engine.input().FingerDown(0, centre);  // selects the pore, lands on its right half
    Frames(1);
    Vec2 left = centre + Vec2{-UnitsToPx(0.3f), 0};
    engine.input().FingerDown(1, left);
    Frames(1);
    ASSERT_TRUE(Touch().pressLeft);
    engine.input().FingerMove(1, left + Vec2{UnitsToPx(0.2f), 0});
    engine.input().FingerMove(0, centre + Vec2{-UnitsToPx(0.1f), 0});
    Frames(1);
    EXPECT_NEAR(Touch().leftOffset.x, 0.2f, 1e-3);
    EXPECT_NEAR(-Touch().rightOffset.x, 0.1f, 1e-3);
}

// Lifting the right finger ends the right side and no other, whether a left finger is down or
// was never put down.
TEST_F(TouchControlTest, LiftingOnlyTheRightFingerEndsOnlyTheRightSide) {
    for (bool withLeft : {false, true}) {
        SCOPED_TRACE(withLeft ? "left finger down" : "right finger alone");
        ClearPores();
        Touch().StartLevel();
        SetMode(false);
        SceneObject* pore = Place("PimpleStatic", {0, -2, 0});
        Vec2 centre = ScreenOf(pore);
        engine.input().FingerDown(0, centre + Vec2{UnitsToPx(0.3f), 0});
        Frames(1);
        if (withLeft) {
            engine.input().FingerDown(1, centre + Vec2{-UnitsToPx(0.3f), 0});
            Frames(1);
        }
        ASSERT_TRUE(Touch().pressRight);
        ASSERT_EQ(Touch().pressLeft, withLeft);
        engine.input().FingerUp(0);
        Frames(1);
        EXPECT_FALSE(Touch().pressRight);
        EXPECT_EQ(Touch().pressLeft, withLeft);
        EXPECT_EQ(Touch().touchStarted, withLeft);  // the touch lasts while a side is down
        engine.input().FingerUp(1);
        Frames(1);
    }
}

// A touch the system cancels ends like a lifted one: otherwise the side stays pressed and no
// pore could be selected again.
TEST_F(TouchControlTest, CancelledTouchEndsTheSide) {
    for (bool oneFinger : {false, true}) {
        SCOPED_TRACE(oneFinger ? "one finger" : "two fingers");
        Touch().StartLevel();
        SetMode(oneFinger);
        SceneObject* first = Place("PimpleStatic", {0, -2, 0});
        engine.input().FingerDown(0, ScreenOf(first));
        Frames(2);
        ASSERT_TRUE(Touch().touchStarted);
        engine.input().FingerCancel(0);
        Frames(1);
        EXPECT_FALSE(Touch().touchStarted);
        EXPECT_FALSE(Touch().pressLeft || Touch().pressRight);
        SceneObject* second = Place("PimpleStatic", {0, -4, 0}, 3);
        Tap(0, ScreenOf(second));
        EXPECT_FALSE(second->activeSelf());  // taken: it is selectable again
    }
}

TEST_F(TouchControlTest, WhileAPoreGivesOnlyItCanBeTakenUp) {
    SetMode(true);
    SceneObject* a = Place("PimpleStatic", {0, -2, 0}, 1);
    SceneObject* b = Place("PimpleStatic", {0, -4, 0}, 3);
    Tap(0, ScreenOf(a));
    SceneObject* liveA = Touch().selectedObj.get();
    Touch().StartPop();
    Tap(0, ScreenOf(b));
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(Touch().selectedObj.get(), liveA);
    engine.input().FingerDown(0, ScreenOf(liveA));
    Frames(1);
    EXPECT_TRUE(Touch().touchStarted);  // the same pore is taken up again
}

TEST_F(TouchControlTest, AfterCompletionNoNewPoreUntilBothFingersLift) {
    SetMode(false);
    SceneObject* a = Place("PimpleStatic", {0, -2, 0}, 1);
    Vec2 centre = ScreenOf(a);
    engine.input().FingerDown(0, centre + Vec2{-UnitsToPx(0.3f), 0});
    Frames(1);
    engine.input().FingerDown(1, centre + Vec2{UnitsToPx(0.3f), 0});
    Frames(1);
    ASSERT_TRUE(Touch().pressLeft && Touch().pressRight);
    Touch().TKZComplete();
    SceneObject* b = Place("PimpleStatic", {0, -4, 0}, 3);
    engine.input().FingerDown(2, ScreenOf(b));
    Frames(1);
    EXPECT_TRUE(b->activeSelf());
    engine.input().FingerUp(2);
    engine.input().FingerUp(0);
    engine.input().FingerUp(1);
    Frames(2);
    Tap(2, ScreenOf(b));
    EXPECT_FALSE(b->activeSelf());
}

TEST_F(TouchControlTest, OptionsForbidTouchingAndEndTheTouch) {
    SetMode(true);
    SceneObject* a = Place("PimpleStatic", {0, -2, 0});
    engine.input().FingerDown(0, ScreenOf(a));
    Frames(1);
    Touch().SetCanTouch(false);
    EXPECT_FALSE(Touch().touchStarted);
    engine.input().FingerUp(0);
    SceneObject* b = Place("PimpleStatic", {0, -4, 0}, 3);
    Tap(0, ScreenOf(b));
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(engine.prefs().GetInt("OneFingerMode", -1), 1);
}

// No touch is read while the options are open, not even a lifted finger: the sides pressed
// before have to be let go, or the next tap finds a side still down and selects nothing.
TEST_F(TouchControlTest, LiftingBothFingersInTheOptionsLetsBothSidesGo) {
    SetMode(false);
    Frames(60);  // the fade-in ends: the options button takes taps
    SceneObject* a = Place("PimpleStatic", {0, -2, 0}, 1);
    engine.input().FingerDown(0, ScreenOf(a));
    Frames(1);
    ASSERT_TRUE(Touch().pressRight);
    Vec2 options = *engine.ui().CenterOf("btnOptions");
    engine.input().FingerDown(1, options);
    Frames(1);
    engine.input().FingerUp(1);
    Frames(1);
    ASSERT_FALSE(Touch().canTouch);  // the options are open
    engine.input().FingerUp(0);
    Frames(30);
    Tap(1, *engine.ui().CenterOf("btnCloseOptions"));
    ASSERT_TRUE(Touch().canTouch);
    EXPECT_FALSE(Touch().pressLeft || Touch().pressRight);

    SceneObject* b = Place("PimpleStatic", {0, -4, 0}, 3);
    Tap(0, ScreenOf(b));
    EXPECT_FALSE(b->activeSelf());  // taken
}

// A finger still resting from the last set does not hold the next one up.
TEST_F(TouchControlTest, ANewSetStartsWithNoSidePressed) {
    SetMode(false);
    SceneObject* a = Place("PimpleStatic", {0, -2, 0}, 1);
    engine.input().FingerDown(0, ScreenOf(a));
    Frames(1);
    ASSERT_TRUE(Touch().pressRight);
    Touch().StartLevel();
    EXPECT_FALSE(Touch().pressLeft || Touch().pressRight);
    SceneObject* b = Place("PimpleStatic", {0, -4, 0}, 3);
    Tap(1, ScreenOf(b));
    EXPECT_FALSE(b->activeSelf());  // taken
}

}  // namespace
}  // namespace sq
