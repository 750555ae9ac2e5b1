/*
 * Checks how a blackhead turns two side pressures into the movement of its plug, and how it is
 * placed, ended and used again. The helper writes pressures into the pore and runs a single
 * update, so nothing else in the scene takes part. The results are read off the blackhead, its
 * plug and the tally in heard, which keeps counting through a test. The end and the placing are
 * called directly instead of being waited for.
 */
#include <cmath>

#include "core/BoxCollider2D.h"
#include "core/SortingGroup.h"
#include "core/SpriteRenderer.h"
#include "pores/SqueezeFixture.h"

namespace sq {
namespace {

struct BlackheadControlTest : SqueezeFixture {
    BlackheadControl* blackhead = nullptr;
    void SetUp() override {
        SqueezeFixture::SetUp();
        blackhead = &SpawnBlackhead();
    }
    // One frame of the blackhead alone under the given pressures.
    void Squeeze(float left, float right, float dt = 1 / 60.0f) {
        // Written straight into the pore and not through AddTouchForce, so the update starts from
        // exactly the values of the case.
        blackhead->pore.leftPressure = left;
        blackhead->pore.rightPressure = right;
        blackhead->Update(dt);
    }
    const Sprite* HoleLook() { return SpriteOf(blackhead->hole)->sprite.get(); }
};

TEST_F(BlackheadControlTest, PlacingPutsItInItsRowWithASeatedPlug) {
    EXPECT_EQ(blackhead->layerPosition, kRow);
    EXPECT_EQ(blackhead->sLayerName, "Pore03");
    EXPECT_EQ(blackhead->GetComponent<SortingGroup>()->sortingLayerName, "Pore03");
    EXPECT_EQ(SpriteOf(blackhead->hole)->sortingLayerName, "Pore03");
    EXPECT_EQ(SpriteOf(blackhead->holePopped)->sortingLayerName, "Pore03");
    EXPECT_TRUE(blackhead->isActive);
    EXPECT_FALSE(blackhead->isPopped);
    EXPECT_EQ(HoleLook(), blackhead->holeSprites[0].get());
    EXPECT_FALSE(blackhead->holePopped->activeSelf());
    EXPECT_EQ(Plug(*blackhead).layerPos, kRow);
    EXPECT_FALSE(Plug(*blackhead).canMove);
    // Untouched, it stays on its outline with the attachment at 0.64 of the crest.
    for (int i = 0; i < 120; ++i) Squeeze(0, 0);
    EXPECT_EQ(blackhead->pore.deformedVertices, blackhead->pore.originalVertices);
    // A crest resting at 0.5, times 0.64, gives 0.32.
    EXPECT_EQ(blackhead->attachment->localPosition, Vec3(0, 0.32f, 0));
    EXPECT_EQ(blackhead->attachment->localRotation, 0);
    EXPECT_EQ(blackhead->popTimer, 0);
}

TEST_F(BlackheadControlTest, AMeanPressureOfNinetyFivePercentMovesThePlug) {
    struct Case {
        float left, right;
        bool moves;
    };
    // The means are 0.95, 0.95, 0.94 and 0.925, so the limit itself counts, and a full press on
    // one side cannot make up for 0.85 on the other.
    for (Case c : {Case{0.95f, 0.95f, true}, Case{1, 0.9f, true}, Case{0.94f, 0.94f, false},
                   Case{1, 0.85f, false}}) {
        SCOPED_TRACE(testing::Message() << c.left << " " << c.right);
        // Placing again seats a still plug. Without it canMove would stay true from the moving
        // cases and spoil the two that expect no movement, since a pause leaves it set.
        blackhead->PlaceBlackhead(kRow, "Pore03");
        Squeeze(c.left, c.right);
        EXPECT_EQ(blackhead->isPopped, c.moves);
        EXPECT_EQ(Plug(*blackhead).canMove, c.moves);
        if (c.moves) {
            EXPECT_EQ(Plug(*blackhead).lerpTarget, 1);
        }
    }
}

TEST_F(BlackheadControlTest, EveryCrossingOfTheThresholdStartsOrPausesThePlugAgain) {
    struct Step {
        float pressure;
        bool squeezed;
        bool startsPop;  // the hub is told again
    };
    // The steps share one blackhead and build on each other: the second holds the squeeze and must
    // not report again, and the drop to 0.94 must pause it so that the last step counts as a new
    // crossing.
    for (Step s : {Step{1, true, true}, Step{1, true, false}, Step{0.5f, false, false},
                   Step{0.95f, true, true}, Step{0.94f, false, false}, Step{1, true, true}}) {
        SCOPED_TRACE(s.pressure);
        const int told = heard.startPop;
        Squeeze(s.pressure, s.pressure);
        EXPECT_EQ(blackhead->isPopped, s.squeezed);
        EXPECT_EQ(Plug(*blackhead).lerpTarget, s.squeezed ? 1 : 0);
        EXPECT_EQ(heard.startPop - told, s.startsPop ? 1 : 0);
        // A pause never stops the plug outright: it coasts, and the opening stays open.
        EXPECT_TRUE(Plug(*blackhead).canMove);
        EXPECT_EQ(HoleLook(), blackhead->holeSprites[1].get());
        EXPECT_FALSE(blackhead->holePopped->activeSelf());
    }
}

TEST_F(BlackheadControlTest, TheAttachmentRidesAndLeansWithTheCrest) {
    blackhead->pore.deformedVertices[PoreMesh::kCrest] = {0.2f, 0.6f, 0};
    blackhead->pore.velocities.fill({});
    // Called alone, without Update, so the pore cannot move the crest before it is read. A crest
    // at (0.2, 0.6) gives atan2(-0.08, 0.6), about -7.6 degrees.
    blackhead->UpdateAttachment();
    EXPECT_NEAR(blackhead->attachment->localRotation,
                std::atan2(-0.4f * 0.2f, 0.6f) * 180 / 3.14159265f, 1e-4f);
    // Squeezed, the crest lifts and takes the opening and the plug up with it.
    for (int i = 0; i < 10; ++i) Squeeze(1, 1);
    Vec3 crest = blackhead->pore.crest();
    EXPECT_GT(crest.y, 0.5f);
    EXPECT_EQ(blackhead->attachment->localPosition, crest * 0.64f);
}

TEST_F(BlackheadControlTest, TheEndShowsTheOpenedHoleReportsOnceAndTakesNoMorePressure) {
    Squeeze(1, 1);
    blackhead->PopEnd();
    EXPECT_FALSE(blackhead->isActive);
    EXPECT_TRUE(blackhead->holePopped->activeSelf());
    EXPECT_FALSE(blackhead->hole->activeSelf());
    EXPECT_FALSE(blackhead->GetComponent<BoxCollider2D>()->enabled);
    EXPECT_EQ(heard.tkzComplete, 1);
    blackhead->AddTouchForce(1, 1);
    // Zero shows two things: the 1 that Squeeze wrote is gone, and the touch after the end was
    // turned away.
    EXPECT_EQ(blackhead->pore.leftPressure, 0);
    EXPECT_EQ(blackhead->pore.rightPressure, 0);
}

TEST_F(BlackheadControlTest, PlacingAUsedBlackheadAgainSeatsANewPlug) {
    Squeeze(1, 1);
    blackhead->PopEnd();
    // A tilt set by hand, so the zero checked below has to come from the placement.
    blackhead->attachment->SetRotation(25);
    blackhead->PlaceBlackhead(0, "Pore01");
    EXPECT_TRUE(blackhead->isActive);
    EXPECT_FALSE(blackhead->isPopped);
    EXPECT_TRUE(blackhead->hole->activeSelf());
    EXPECT_EQ(HoleLook(), blackhead->holeSprites[0].get());
    EXPECT_FALSE(blackhead->holePopped->activeSelf());
    EXPECT_EQ(blackhead->attachment->rotation(), 0);
    EXPECT_TRUE(blackhead->GetComponent<BoxCollider2D>()->enabled);
    EffectSqueeze& plug = Plug(*blackhead);
    EXPECT_FALSE(plug.canMove);
    EXPECT_EQ(plug.layerPos, 0);
    EXPECT_TRUE(plug.parts[0]->activeSelf());
    EXPECT_FALSE(plug.parts[1]->activeSelf());
}

}  // namespace
}  // namespace sq
