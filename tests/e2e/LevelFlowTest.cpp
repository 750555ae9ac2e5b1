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

// The finger that finished a set stays down and slides, held, onto the spot where a pore of the
// next set will come to rest; the camera glides that pore in under it. Only a new touch may take
// it: squeezing with the fingers that never left the glass works nothing.
TEST_F(LevelFlowTest, FingersHeldAcrossTheGlideDoNotWorkTheNextSet) {
    struct Case {
        int oneFinger;
        const char* hold;     // from the popped last pore to beside its neighbour row
        const char* squeeze;  // the held fingers at work on the spot after the glide
    };
    // Row 2 of the next set lies near x = 8 + 1.1 at y -3.25; before the glide that screen point
    // shows world x 1.1, where the set's own row 2 (at -1.1) is not.
    const Case cases[] = {
        {1, "move 0 world 1.1 -3.25\n", "move 0 world 9.1 -3.2\nwait 4\n"},
        {0, "move 0 world 0.8 -3.25\nmove 1 world 1.4 -3.25\n",
         "move 0 world 8.8 -3.25\nmove 1 world 9.4 -3.25\nwait 0.1\n"
         "move 0 world 9.05 -3.25\nmove 1 world 9.15 -3.25\nwait 4\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.oneFinger);
        engine.prefs().SetInt("TPimpleA", 1);  // both tutorials seen
        engine.prefs().SetInt("TPimpleB", 1);
        EnterLevel(2);
        Touch().SetFingerMode(c.oneFinger == 1);
        std::vector<SceneObject*> pores = Shown("PimpleStatic");
        ASSERT_GE(pores.size(), 3u);
        int before = engine.prefs().GetInt("LevelScore2", 0);
        // Every pore popped, the last one by the fingers that stay down; each is held until its
        // point, so the last fingers move off before the glide begins a second later.
        for (SceneObject* p : pores) {
            Vec2 at = p->position().xy();
            auto world = [&](float dx) {
                return "world " + std::to_string(at.x + dx) + " " + std::to_string(at.y) + "\n";
            };
            Play(c.oneFinger ? "down 0 " + world(0)
                             : "down 0 " + world(-0.3f) + "down 1 " + world(0.3f) +
                                   "wait 0.05\nmove 0 " + world(-0.05f) + "move 1 " + world(0.05f));
            int scored = engine.prefs().GetInt("LevelScore2", 0);
            for (int i = 0; i < 300 && engine.prefs().GetInt("LevelScore2", 0) == scored; ++i)
                Frames(1);
            ASSERT_EQ(engine.prefs().GetInt("LevelScore2", 0), scored + 1);
            if (p != pores.back())
                Play(c.oneFinger ? "up 0\nwait 0.2\n" : "up 0\nup 1\nwait 0.2\n");
        }
        Play(std::string(c.hold) + "wait 3\n" + c.squeeze);
        EXPECT_EQ(engine.prefs().GetInt("LevelScore2", 0) - before, static_cast<int>(pores.size()));
        SceneObject* under = nullptr;
        for (SceneObject* o : Shown("PimpleStatic"))
            if (Row(o) == 2 && o->position().x > 8) under = o;
        ASSERT_NE(under, nullptr);
        EXPECT_TRUE(under->activeSelf());  // still the untouched static pore

        // Lifted and put down again, the same fingers take it.
        Play(c.oneFinger
                 ? "up 0\nwait 0.1\n" + std::string("down 0 ") + World(under) + "\nwait 4\nup 0\n"
                 : "up 0\nup 1\nwait 0.1\ndown 0 " + World(under) + "\nwait 0.1\nup 0\n");
        EXPECT_FALSE(under->activeSelf());
        Play("wait 0.5\n");
    }
}

}  // namespace
}  // namespace sq
