/*
 * Checks how a pimple turns pressure into a pop: a mean pressure at or over the limit fills a
 * timer, a full timer bursts the head and sets the goo growing, and later fills only ask for more
 * goo. The tests update the one pimple by hand, or write its timer and crest directly, so that a
 * single step can be followed. Reports to the rest of the level are read from the tally in heard.
 * Ending a pimple shuts it to further pressure until it is placed again.
 */
#include "core/BoxCollider2D.h"
#include "core/SortingGroup.h"
#include "pores/PimpleControl.h"
#include "pores/PopFixture.h"

namespace sq {
namespace {

struct PimpleControlTest : PopFixture {
    PimpleControl* pimple = nullptr;
    void SetUp() override {
        PopFixture::SetUp();
        pimple = &SpawnPimple();
    }
    // Frames of the pimple alone, so that the goo and the rest of the level do not interfere.
    void Step(float dt, int n = 1) {
        for (int i = 0; i < n; ++i) pimple->Update(dt);
    }
};

TEST_F(PimpleControlTest, PlacingPutsItInItsRowAtRestAndArmsTheGoo) {
    EXPECT_EQ(pimple->layerPosition, kRow);
    EXPECT_EQ(pimple->sLayerName, "Pore03");
    EXPECT_EQ(pimple->GetComponent<SortingGroup>()->sortingLayerName, "Pore03");
    EXPECT_TRUE(pimple->isActive);
    EXPECT_FALSE(pimple->isPopped);
    EXPECT_GE(pimple->popSpeed, 1.15f);
    EXPECT_LE(pimple->popSpeed, 4.5f);
    EXPECT_GE(Goo(*pimple).maxPop, 2);
    EXPECT_LE(Goo(*pimple).maxPop, 10);
    Step(1 / 60.0f, 120);
    EXPECT_EQ(pimple->pore.deformedVertices, pimple->pore.originalVertices);
    EXPECT_EQ(pimple->attachment->localPosition, Vec3(0, 0.5f, 0));
    EXPECT_EQ(pimple->attachment->localScale, Vec3(1, 1, 1));
}

TEST_F(PimpleControlTest, MeanPressureOfNinetyFivePercentFillsTheTimer) {
    struct Case {
        float left, right;
        bool fills;
    };
    for (Case c : {Case{0.95f, 0.95f, true}, Case{1, 0.9f, true}, Case{0.94f, 0.94f, false},
                   Case{1, 0.85f, false}}) {
        SCOPED_TRACE(testing::Message() << c.left << " " << c.right);
        pimple->popTimer = 0.1f;
        pimple->pore.leftPressure = c.left;
        pimple->pore.rightPressure = c.right;
        // At most 4.5 per second times 0.01 s, or 0.045, is added, so the timer stays far short of
        // the 1 that pops.
        Step(0.01f);
        EXPECT_EQ(pimple->popTimer > 0.1f, c.fills);
    }
    // Held just short of the mean for a long time, it never pops.
    pimple->popTimer = 0;
    for (int i = 0; i < 600; ++i) {
        // The division takes out the gain of 5.75 in AddTouchForce, so the right side gets 0.85;
        // with the left held at its limit of 1 the mean is 0.925.
        pimple->AddTouchForce(1, 0.85f / 5.75f);
        Step(1 / 60.0f);
    }
    EXPECT_FALSE(pimple->isPopped);
    EXPECT_LT(pimple->popTimer, 0.01f);
}

TEST_F(PimpleControlTest, WithoutSqueezeTheTimerEasesBackTowardsZero) {
    struct Case {
        float dt, after;
    };
    // From 0.5 a step takes off ten times dt of the timer: 0.05 s takes half, 0.01 s a tenth and
    // 0.1 s all of it. The last case asks for five times the whole and must still stop at 0, not
    // below.
    for (Case c : {Case{0.05f, 0.25f}, Case{0.01f, 0.45f}, Case{0.1f, 0}, Case{0.5f, 0}}) {
        SCOPED_TRACE(c.dt);
        pimple->popTimer = 0.5f;
        Step(c.dt);
        EXPECT_NEAR(pimple->popTimer, c.after, 1e-6f);
    }
}

TEST_F(PimpleControlTest, TheHeadSwellsWithTheSqueezeAndSnapsBackWhenItPops) {
    pimple->popTimer = 1;
    pimple->pore.deformedVertices[PoreMesh::kCrest].y = 0.6f;
    pimple->UpdateAttachment();
    Vec3 s = pimple->attachment->localScale;
    EXPECT_NEAR(s.x, 1.355f, 1e-5f);
    EXPECT_NEAR(s.y, 2.55f, 1e-5f);
    EXPECT_EQ(s.z, 1);
    pimple->PopStart();
    EXPECT_EQ(pimple->attachment->localScale, Vec3(1, 1, 1));
    pimple->UpdateAttachment();  // popped: the scale no longer follows the squeeze
    EXPECT_EQ(pimple->attachment->localScale, Vec3(1, 1, 1));
}

TEST_F(PimpleControlTest, HeldSqueezePopsOnceThenKeepsAskingForGoo) {
    int frames = 0;
    while (!pimple->isPopped && frames < 120) {
        pimple->AddTouchForce(1, 1);
        Step(1 / 60.0f);
        ++frames;
    }
    ASSERT_TRUE(pimple->isPopped);
    // 1 / 4.5 to 1 / 1.15 s of full squeeze.
    EXPECT_GE(frames, 13);
    // The slowest fill, 1 / 1.15 s, is 52.2 frames and so ends on the 53rd; the fastest, 1 / 4.5
    // s, is 13.3 frames.
    EXPECT_LE(frames, 53);
    EXPECT_EQ(heard.shakes, std::vector<float>{0.75f});
    EXPECT_EQ(heard.startPop, 1);
    EXPECT_TRUE(pimple->holePopped->activeSelf());
    EXPECT_FALSE(pimple->hole->activeSelf());
    EXPECT_EQ(pimple->popTimer, 0);
    // The fill rate jumps after the pop: at 30 to 75 per second the timer is full again within one
    // or two frames of 1/60 s.
    EXPECT_GE(pimple->popSpeed, 30);
    EXPECT_LE(pimple->popSpeed, 75);
    EXPECT_TRUE(Goo(*pimple).growing);

    // Later fills ask for goo again, without a shake or a second StartPop.
    Goo(*pimple).growing = false;
    pimple->PopStart();
    EXPECT_EQ(heard.shakes.size(), 1u);
    EXPECT_EQ(heard.startPop, 1);
    EXPECT_EQ(Goo(*pimple).growing, true);
}

TEST_F(PimpleControlTest, EachGooPhaseDeflatesTheRestShapeUntilThePopEnds) {
    pimple->ShrinkPimple();
    pimple->ShrinkPimple();
    // Two calls add up: each shifts vertex 0 by 0.006 and vertex 6 by as much the other way, while
    // vertex 3 sinks by 0.001 without moving sideways.
    EXPECT_NEAR(pimple->pore.verticesOffsets[0].x, 0.012f, 1e-6f);
    EXPECT_NEAR(pimple->pore.verticesOffsets[2].x, 0.02f, 1e-6f);
    EXPECT_NEAR(pimple->pore.verticesOffsets[6].x, -0.012f, 1e-6f);
    EXPECT_NEAR(pimple->pore.verticesOffsets[3].y, -0.002f, 1e-6f);
    EXPECT_EQ(pimple->pore.verticesOffsets[3].x, 0);
    pimple->PopEnd();
    for (const Vec3& o : pimple->pore.verticesOffsets) EXPECT_EQ(o, Vec3());
}

TEST_F(PimpleControlTest, AnEndedPimpleReportsOnceAndTakesNoMorePressure) {
    pimple->AddTouchForce(1, 1);
    pimple->popTimer = 0.7f;
    pimple->PopEnd();
    EXPECT_FALSE(pimple->isActive);
    EXPECT_EQ(pimple->pore.leftPressure, 0);
    EXPECT_EQ(pimple->popTimer, 0);
    EXPECT_EQ(pimple->holePopped->localPosition, Vec3(0, -0.059f, 0));
    EXPECT_FALSE(pimple->GetComponent<BoxCollider2D>()->enabled);
    EXPECT_EQ(heard.tkzComplete, 1);

    pimple->AddTouchForce(1, 1);
    Step(1 / 60.0f, 10);
    EXPECT_EQ(pimple->pore.leftPressure, 0);
    EXPECT_EQ(pimple->pore.rightPressure, 0);
    EXPECT_EQ(pimple->popTimer, 0);
}

TEST_F(PimpleControlTest, PlacingAUsedPimpleAgainRestoresItsClosedLook) {
    pimple->PopStart();
    pimple->PopEnd();
    // Switched off here, and a speed left in the pore on the next line, so that the placement has
    // something to undo.
    pimple->effectPop->SetActive(false);
    pimple->pore.velocities[2] = {1, 1, 0};
    pimple->PlacePimple(0, "Pore01");
    EXPECT_TRUE(pimple->isActive);
    EXPECT_FALSE(pimple->isPopped);
    EXPECT_TRUE(pimple->hole->activeSelf());
    EXPECT_FALSE(pimple->holePopped->activeSelf());
    // The end had moved the popped hole up to -0.059; placing puts it back to -0.12.
    EXPECT_EQ(pimple->holePopped->localPosition, Vec3(0, -0.12f, 0));
    EXPECT_TRUE(pimple->effectPop->activeSelf());
    EXPECT_TRUE(pimple->GetComponent<BoxCollider2D>()->enabled);
    EXPECT_EQ(Goo(*pimple).currentPart, 0);
    EXPECT_EQ(Goo(*pimple).layerPosition, 0);
    EXPECT_EQ(pimple->pore.velocities[2], Vec3());
    EXPECT_EQ(pimple->GetComponent<SortingGroup>()->sortingLayerName, "Pore01");
}

}  // namespace
}  // namespace sq
