// The "Pop" level played from an input script, as --play plays one: touches swap static pores for
// live ones and back, held pimples pop, and a finished set moves on.
#include "level/SceneControl.h"
#include "pores/PimpleControl.h"
#include "support/LevelFixture.h"

namespace sq {
namespace {

using LevelFlowTest = LevelFixture;

TEST_F(LevelFlowTest, TouchesSwapPoresAndAFinishedSetMovesOnMirrored) {
    engine.prefs().SetInt("OneFingerMode", 1);
    engine.prefs().SetInt("TPimpleB", 1);  // the tutorial of that mode was seen
    EnterLevel(2);
    std::vector<SceneObject*> pores = Shown("PimpleStatic");
    ASSERT_GE(pores.size(), 3u);
    SceneObject* a = pores[0];
    SceneObject* b = pores[1];

    Play("tap " + World(a) + "\nwait 0.1\n");
    EXPECT_FALSE(a->activeSelf());
    SceneObject* liveA = Touch().selectedObj.get();
    ASSERT_NE(liveA, nullptr);
    EXPECT_EQ(liveA->tag, "Pimple");
    EXPECT_NEAR(liveA->position().x, a->position().x, 1e-4);
    EXPECT_NEAR(liveA->position().y, a->position().y, 1e-4);
    EXPECT_EQ(liveA->GetComponent<PimpleControl>()->layerPosition, Row(a));

    Play("tap " + World(b) + "\nwait 0.1\n");  // another pore first: the first comes back
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(liveA->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(Touch().selectedObj.get()->GetComponent<PimpleControl>()->layerPosition, Row(b));

    // Hold every pore of the set until it pops; a second after the last one the set moves on.
    std::string holds;
    for (SceneObject* p : pores) holds += "down 0 " + World(p) + "\nwait 4\nup 0\nwait 0.2\n";
    float camX = Camera::main()->object->position().x;
    Play(holds + "wait 1.1\n");
    EXPECT_EQ(engine.prefs().GetInt("LevelScore2"), static_cast<int>(pores.size()));
    std::vector<SceneObject*> next;
    for (SceneObject* o : Shown("PimpleStatic"))
        if (o->position().x > 4) next.push_back(o);
    ASSERT_GE(next.size(), 3u);
    const float tableX[] = {-0.65f, 0.75f, -1.1f, 1.15f};
    for (SceneObject* o : next) EXPECT_NEAR(o->position().x, 8 - tableX[Row(o)], 0.0501f);
    Play("wait 2\n");
    EXPECT_NEAR(Camera::main()->object->position().x, camX + 8, 1e-4);
}

}  // namespace
}  // namespace sq
