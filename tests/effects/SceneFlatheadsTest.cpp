#include <set>

#include "core/UiImage.h"
#include "effects/FlatheadFixture.h"

namespace sq {
namespace {

using SceneFlatheadsTest = FlatheadFixture;

TEST(SceneFlatheadsRows, TheRowFollowsTheHeightWithEdgesBelongingToTheUpperRow) {
    struct Case {
        float y;
        int row;
    } cases[] = {{-1, 0},     {-2, 0}, {-2.01f, 1}, {-3, 1},
                 {-3.01f, 2}, {-4, 2}, {-4.01f, 3}, {-6, 3}};
    for (const Case& c : cases) EXPECT_EQ(SceneFlatheads::RowAt(c.y), c.row) << c.y;
}

TEST_F(SceneFlatheadsTest, TheFieldSpansAllFourRowsAndTheEdgeAtMinusTwo) {
    ASSERT_GE(scene->flatheads.size(), 12u);
    std::set<int> rows;
    bool onTheEdge = false;
    for (SceneObject* o : scene->flatheads) {
        auto* f = o->GetComponent<FlatheadControl>();
        rows.insert(f->layerPosition);
        EXPECT_EQ(Plug(*f).layerPos, SceneFlatheads::RowAt(o->position().y));
        // Compared exactly, since only a flathead at precisely -2 tests the edge; onTheEdge fails
        // the test if the scene holds none.
        if (o->position().y == -2.0f) {
            onTheEdge = true;
            EXPECT_EQ(f->layerPosition, 0);
        }
    }
    EXPECT_EQ(rows, (std::set<int>{0, 1, 2, 3}));
    EXPECT_TRUE(onTheEdge);
}

TEST_F(SceneFlatheadsTest, KeyAPressesTheActiveOnesAndItsReleasePausesAll) {
    FlatheadControl& done = At(2, 4);
    done.isActive = false;
    engine.input().KeyDown("A");
    Frames(1);
    EXPECT_EQ(done.leftPressure, 0);
    for (SceneObject* o : scene->flatheads) {
        auto* f = o->GetComponent<FlatheadControl>();
        if (f != &done) {
            // Full pressure is 1 on each side, so the sum is 2.
            EXPECT_EQ(f->leftPressure + f->rightPressure, 2);
        }
    }
    Frames(5);
    EXPECT_TRUE(At(0, 0).isPopped);
    // One flathead held still, so only the release can pause it.
    FlatheadControl& held = At(1, 1);
    // Disabled, it gets no update that could squeeze it again from the pressures it still holds.
    held.enabled = false;
    engine.input().KeyUp("A");
    Frames(1);
    EXPECT_FALSE(held.isPopped);
    EXPECT_EQ(Plug(held).lerpTarget, 0);
    // The pressures stay, so the others squeeze again at their next update.
    Frames(1);
    for (SceneObject* o : scene->flatheads) {
        auto* f = o->GetComponent<FlatheadControl>();
        if (f == &done || f == &held) continue;
        EXPECT_EQ(f->leftPressure, 1);
        EXPECT_TRUE(f->isPopped);
    }
}

// The tool in hand has its button lit and, until it has been used once, a line on how to use it.
TEST_F(SceneFlatheadsTest, TheToolInHandIsLitWithItsHintUntilUsed) {
    auto lit = [&](UiImage* face) { return face->sprite == scene->toolPicked; };
    EXPECT_TRUE(lit(scene->btnPoreStrip));
    EXPECT_FALSE(lit(scene->btnVacuum));
    EXPECT_TRUE(scene->stripHint->activeSelf());
    EXPECT_FALSE(scene->vacuumHint->activeSelf());
    Click("btnVacuum");
    Frames(1);
    EXPECT_TRUE(lit(scene->btnVacuum));
    EXPECT_FALSE(lit(scene->btnPoreStrip));
    EXPECT_FALSE(scene->stripHint->activeSelf());
    EXPECT_TRUE(scene->vacuumHint->activeSelf());
    vacuum->OnTriggerEnter(*At(1, 2).object);
    vacuum->object->SetPosition(vacuum->targetPosition);
    Frames(2);
    ASSERT_TRUE(vacuum->sucking);
    EXPECT_FALSE(scene->vacuumHint->activeSelf());  // used: gone for good
    Click("btnPoreStrip");
    Click("btnVacuum");
    Frames(1);
    EXPECT_FALSE(scene->vacuumHint->activeSelf());
}

// Once every flathead is finished, popped or caught, the last result stays a moment, then a short
// fade brings the whole field back plugged.
TEST_F(SceneFlatheadsTest, AFinishedFieldFadesIntoAFreshOne) {
    for (SceneObject* o : scene->flatheads) {
        auto* f = o->GetComponent<FlatheadControl>();
        if (f != &At(0, 0)) f->SelectedByPoreStrip();
    }
    strip->pulledHeads[0]->SetActive(true);
    Frames(120);
    EXPECT_FALSE(scene->refillCover->object->activeSelf());  // one is left: nothing comes
    At(0, 0).isActive = false;                               // popped
    Frames(static_cast<int>(SceneFlatheads::kRefillWait * 60) + 2);
    EXPECT_TRUE(scene->refillCover->object->activeSelf());
    EXPECT_TRUE(At(1, 1).finished());  // still covering the old field
    Frames(static_cast<int>(SceneFlatheads::kRefillFade * 60) + 1);
    for (SceneObject* o : scene->flatheads)
        EXPECT_FALSE(o->GetComponent<FlatheadControl>()->finished());
    EXPECT_FALSE(strip->pulledHeads[0]->activeSelf());
    Frames(static_cast<int>(SceneFlatheads::kRefillFade * 60) + 2);
    EXPECT_FALSE(scene->refillCover->object->activeSelf());
    EXPECT_EQ(scene->refillTime, -1);
}

}  // namespace
}  // namespace sq
