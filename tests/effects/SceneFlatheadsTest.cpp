/*
 * Checks that flatheads fall into four rows by their height and that the A key drives the whole
 * field at once. The stored row of a flathead and that of its plug must both agree with what RowAt
 * gives for its position. The key test then follows one press and release through engine frames,
 * with one flathead already done and another disabled.
 */
#include <set>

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

}  // namespace
}  // namespace sq
