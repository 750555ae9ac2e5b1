// A level scene driven in-process through the engine's touches, as a player would touch it.
#include "level/SceneControl.h"
#include "pores/PimpleControl.h"
#include "support/LevelFixture.h"

namespace sq {
namespace {

using LevelFlowTest = LevelFixture;

TEST_F(LevelFlowTest, TouchSwapsStaticForLiveAndBackThenAFinishedSetMovesOn) {
    engine.prefs().SetInt("TPimpleA", 1);  // the tutorial was seen
    EnterLevel(2);
    std::vector<SceneObject*> pores = Shown("PimpleStatic");
    ASSERT_GE(pores.size(), 3u);
    SceneObject* a = pores[0];
    SceneObject* b = pores[1];

    Tap(1, ScreenOf(a));
    EXPECT_FALSE(a->activeSelf());
    SceneObject* liveA = Touch().selectedObj.get();
    ASSERT_NE(liveA, nullptr);
    EXPECT_EQ(liveA->tag, "Pimple");
    EXPECT_NEAR(liveA->position().x, a->position().x, 1e-4);
    EXPECT_NEAR(liveA->position().y, a->position().y, 1e-4);
    EXPECT_EQ(liveA->GetComponent<PimpleControl>()->layerPosition, Row(a));

    Tap(1, ScreenOf(b));  // another pore first: the first one comes back as it was
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(liveA->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(Touch().selectedObj.get()->GetComponent<PimpleControl>()->layerPosition, Row(b));

    // The pores report themselves finished; the set then moves on after a second.
    int count = static_cast<int>(pores.size());
    for (int i = 0; i < count; ++i) Touch().TKZComplete();
    EXPECT_EQ(engine.prefs().GetInt("LevelScore2"), count);
    float camX = Camera::main()->object->position().x;
    Frames(61);
    std::vector<SceneObject*> next;
    for (SceneObject* o : Shown("PimpleStatic"))
        if (o->position().x > 4) next.push_back(o);
    ASSERT_GE(next.size(), 3u);
    const float tableX[] = {-0.65f, 0.75f, -1.1f, 1.15f};
    for (SceneObject* o : next) EXPECT_NEAR(o->position().x, 8 - tableX[Row(o)], 0.0501f);
    Frames(120);
    EXPECT_NEAR(Camera::main()->object->position().x, camX + 8, 1e-4);
}

}  // namespace
}  // namespace sq
