#include "core/BoxCollider2D.h"
#include "core/Camera.h"
#include "core/SpriteRenderer.h"
#include "effects/FlatheadFixture.h"

namespace sq {
namespace {

// Finger positions go through screen pixels and back: equal up to rounding.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_LT((a - b).Length(), 1e-4f) << a.x << " " << a.y << " vs " << b.x << " " << b.y;
}

struct PorestripControlTest : FlatheadFixture {
    static constexpr float kSkin = -2.9f;  // the scene's rolloutPosition.y
    SceneObject* Strip() { return strip->object; }
    // Holds a finger at x 0 until the strip lies on the skin; the finger is then at y `from`.
    void LayOn(float from = 0) {
        Down({0, from});
        for (int i = 0; i < 300 && strip->stripPhase == 1; ++i) Frames(1);
        ASSERT_EQ(strip->stripPhase, 2);
    }
    // The finger moves to y in one frame.
    void DragTo(float y) {
        Move({0, y});
        Frames(1);
    }
    int Caught() {
        int n = 0;
        for (SceneObject* o : scene->flatheads)
            n += !o->GetComponent<FlatheadControl>()->effectSqueeze->activeSelf();
        return n;
    }
};

TEST_F(PorestripControlTest, TheApproachGlidesThreeBelowTheFingerAndSnapsToTheSkin) {
    Vec3 before = Strip()->position();
    Down({1, 0});
    Frames(1);
    Vec3 after = Strip()->position();
    Vec3 target{1, -3, 0};
    EXPECT_NEAR(after.x, before.x + (target.x - before.x) * 7.5f / 60, 1e-4f);
    EXPECT_NEAR(after.y, before.y + (target.y - before.y) * 7.5f / 60, 1e-4f);
    ExpectNear(strip->targetPos, target);
    // Lifted, it stays; a touch elsewhere makes it glide on toward that one.
    Up();
    Frames(5);
    EXPECT_EQ(Strip()->position(), after);
    Down({-1, -0.5f});
    Frames(1);
    ExpectNear(strip->targetPos, Vec3(-1, -3.5f, 0));
    EXPECT_LT(Strip()->position().x, after.x);
    for (int i = 0; i < 300 && strip->stripPhase == 1; ++i) {
        Frames(1);
        if (strip->stripPhase == 1) {
            EXPECT_GT(Strip()->position().y, kSkin);
        }
    }
    ASSERT_EQ(strip->stripPhase, 2);
    EXPECT_EQ(Strip()->position().y, kSkin);  // snapped in the frame it got there
    EXPECT_NEAR(strip->rolloutStartY, -3.5f, 1e-4f);
}

TEST_F(PorestripControlTest, TheRollOutFollowsTheTravelDownAndEndsAt294) {
    LayOn();
    Vec3 bottomRest = strip->startPositions[1];
    DragTo(1);  // up: nothing rolls out
    ExpectNear(strip->stripBottom->localPosition, bottomRest);
    EXPECT_EQ(strip->stripMask->localPosition, strip->startPositions[0]);
    DragTo(-1.5f);
    EXPECT_NEAR(strip->stripBottom->localPosition.y,
                bottomRest.y + (-0.928f - bottomRest.y) * 0.51f, 1e-4f);
    DragTo(-2.9f);  // 2.9 down: not yet
    EXPECT_EQ(strip->stripPhase, 2);
    DragTo(0);  // back up within the phase rolls it in again
    ExpectNear(strip->stripBottom->localPosition, bottomRest);
    DragTo(-2.95f);
    EXPECT_EQ(strip->stripPhase, 3);
    ExpectNear(strip->stripBottom->localPosition, Vec3(0, -0.928f, 0));
    ExpectNear(strip->stripMask->localPosition, Vec3());
    EXPECT_EQ(Caught(), 3);  // the middle column's three under it
    // The strip shows what it took, top to bottom as its flatheads were, until its next roll-out.
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        SceneObject* mark = strip->caughtMarks[k];
        EXPECT_TRUE(mark->activeInHierarchy());
        Vec3 off = At(1, k + 1).object->position() - Strip()->position();
        ExpectNear(mark->localPosition, Vec3(off.x, off.y * 0.5f, 0));
    }
    EXPECT_FALSE(strip->caughtMarks[3]->activeSelf());
}

TEST_F(PorestripControlTest, TheStuckStripNeedsANewTouchAndThePullEndsAt396) {
    LayOn();
    DragTo(-3);
    ASSERT_EQ(strip->stripPhase, 3);
    DragTo(2);  // the same finger going up pulls nothing
    EXPECT_EQ(strip->stripPhase, 3);
    EXPECT_EQ(strip->puller->localPosition, strip->pullStartPosition);
    Up();
    Frames(1);
    Down({0, -3});
    Frames(1);
    ASSERT_EQ(strip->stripPhase, 4);
    EXPECT_NEAR(strip->rolloutStartY, -3, 1e-4f);
    DragTo(-4);  // down: still fully on
    EXPECT_EQ(strip->stripBottom->localPosition, Vec3(0, -0.928f, 0));
    DragTo(-1);
    EXPECT_NEAR(
        strip->puller->localPosition.y,
        strip->pullStartPosition.y + (strip->pullEndPosition.y - strip->pullStartPosition.y) * 0.5f,
        1e-4f);
    DragTo(0.95f);  // 3.95 up
    EXPECT_EQ(strip->stripPhase, 4);
    DragTo(0.97f);
    EXPECT_EQ(strip->stripPhase, 5);
    Vec3 bottom = strip->stripBottom->localPosition;
    Vec3 rest = strip->startPositions[1];
    EXPECT_NEAR((bottom - Vec3(0, -0.928f, 0)).Length() / (rest - Vec3(0, -0.928f, 0)).Length(),
                0.99f, 0.01f);
    // It leaves 2.5 below the finger and starts over once 1 above the skin.
    for (int i = 0; i < 300 && strip->stripPhase == 5; ++i) {
        Frames(1);
        if (strip->stripPhase == 5) {
            ExpectNear(strip->targetPos, Vec3(0, 0.97f - 2.5f, 0));
        }
    }
    EXPECT_EQ(strip->stripPhase, 1);
    EXPECT_GT(Strip()->position().y, kSkin + 1);
    EXPECT_EQ(strip->stripBottom->localPosition,
              bottom);  // the parts stay where the pull left them
}

// However low the finger is as the strip lies on, and however high a pull starts, the rest of the
// roll-out or the pull ends within the screen.
TEST_F(PorestripControlTest, ARollOutLaidOnLowAndAPullStartedHighStillEnd) {
    const Camera* camera = Camera::main();
    float h = static_cast<float>(camera->pixelHeight());
    float bottom = camera->ScreenToWorldPoint({0, 0, 0}).y;
    float top = camera->ScreenToWorldPoint({0, h - 1, 0}).y;
    LayOn(-6);
    DragTo(bottom);
    EXPECT_EQ(strip->stripPhase, 3);
    Up();
    Frames(1);
    Down({0, 2});
    Frames(1);
    ASSERT_EQ(strip->stripPhase, 4);
    DragTo(top);
    EXPECT_EQ(strip->stripPhase, 5);
}

// Put away midway, it comes back as it was before the approach.
TEST_F(PorestripControlTest, PutAwayMidRollOutItComesBackFresh) {
    Vec3 park = Strip()->position();
    LayOn();
    DragTo(-1.5f);
    Click("btnVacuum");
    Click("btnPoreStrip");
    EXPECT_EQ(strip->stripPhase, 1);
    EXPECT_EQ(Strip()->position(), park);
    EXPECT_EQ(strip->stripBottom->localPosition, strip->startPositions[1]);
    EXPECT_EQ(strip->stripMask->localPosition, strip->startPositions[0]);
}

TEST_F(PorestripControlTest, ACastOverBareSkinCatchesNothingAndStillSticks) {
    Strip()->SetPosition({3.4f, 1.9f, 0});
    Down({3.4f, 0});  // right of the field
    for (int i = 0; i < 300 && strip->stripPhase == 1; ++i) Frames(1);
    Move({3.4f, -3});
    Frames(1);
    EXPECT_EQ(strip->stripPhase, 3);
    EXPECT_EQ(Caught(), 0);
    for (SceneObject* head : strip->pulledHeads) EXPECT_FALSE(head->activeSelf());
}

TEST_F(PorestripControlTest, ThreeHeadsGoRoundFiveCaughtFlatheadsInTurn) {
    // Two flatheads of the left column moved under the strip with the middle three; hits come in
    // the order the flatheads were made.
    FlatheadControl* five[] = {&At(0, 1), &At(1, 1), &At(0, 2), &At(1, 2), &At(1, 3)};
    At(0, 1).object->SetPosition({0.3f, -2.4f, 0});
    At(0, 2).object->SetPosition({-0.3f, -3.4f, 0});
    strip->object->SetPosition({0, kSkin, 0});
    strip->DetectFlatheads();
    const int owner[] = {3, 4, 2};  // heads 0 and 1 taken on to flatheads 4 and 5
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        SceneObject* head = strip->pulledHeads[k];
        EXPECT_EQ(head->parent(), five[owner[k]]->object);
        EXPECT_TRUE(head->activeSelf());
        EXPECT_EQ(head->localPosition, Vec3(0, -0.295f, 0));
        EXPECT_EQ(head->GetComponent<SpriteRenderer>()->maskInteraction,
                  MaskInteraction::VisibleOutsideMask);
    }
    for (FlatheadControl* f : five) {
        EXPECT_FALSE(f->effectSqueeze->activeSelf());
        EXPECT_FALSE(f->GetComponent<BoxCollider2D>()->enabled);
        EXPECT_TRUE(f->isActive);
    }
    // Caught flatheads are not found again.
    for (SceneObject* head : strip->pulledHeads) head->SetActive(false);
    strip->DetectFlatheads();
    for (SceneObject* head : strip->pulledHeads) EXPECT_FALSE(head->activeSelf());
}

TEST_F(PorestripControlTest, NothingMovesWhileNoFingerIsDown) {
    Vec3 at = Strip()->position();
    Frames(30);
    EXPECT_EQ(Strip()->position(), at);
    EXPECT_EQ(strip->stripPhase, 1);
}

}  // namespace
}  // namespace sq
