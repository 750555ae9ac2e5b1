// The "Random" level played from input scripts: its jumble of kinds, each worked the way its kind
// is, scores into the Random level's own score and moves on once the set is done.
#include "support/LevelFixture.h"

namespace sq {
namespace {

using RandomLevelTest = LevelFixture;

std::string Around(SceneObject* o, float dx, float dy) {
    return "world " + std::to_string(o->position().x + dx) + " " +
           std::to_string(o->position().y + dy);
}

TEST_F(RandomLevelTest, EveryKindWorkedItsOwnWayScoresIntoTheRandomLevel) {
    engine.prefs().SetInt("OneFingerMode", 1);
    engine.random.Seed(1);  // a first set of one pore of each kind
    EnterLevel(4);
    std::vector<SceneObject*> hairs = Shown("HairStatic");
    std::vector<SceneObject*> pimples = Shown("PimpleStatic");
    std::vector<SceneObject*> blackheads = Shown("BlackheadStatic");
    ASSERT_FALSE(hairs.empty());
    ASSERT_FALSE(pimples.empty());
    ASSERT_FALSE(blackheads.empty());

    // A hair is dragged up and away from its root and held; a pimple is held until it pops, a
    // blackhead until its plug is out.
    std::string work;
    for (SceneObject* h : hairs)
        work += "down 0 " + World(h) + "\nwait 0.05\nmove 0 " + Around(h, 0.3f, 1.5f) +
                "\nwait 0.5\nup 0\nwait 0.2\n";
    for (SceneObject* p : pimples) work += "down 0 " + World(p) + "\nwait 4\nup 0\nwait 0.2\n";
    for (SceneObject* b : blackheads) work += "down 0 " + World(b) + "\nwait 2\nup 0\nwait 0.2\n";
    int set = static_cast<int>(hairs.size() + pimples.size() + blackheads.size());
    float camX = Camera::main()->object->position().x;
    Play(work + "wait 1.1\n");

    EXPECT_EQ(engine.prefs().GetInt("LevelScore4", 0), set);
    EXPECT_EQ(engine.prefs().GetInt("ScoreTotal", 0), set);
    EXPECT_EQ(engine.prefs().GetInt("LevelScore1", 0), 0);
    EXPECT_EQ(engine.prefs().GetInt("LevelScore2", 0), 0);
    EXPECT_EQ(engine.prefs().GetInt("LevelScore3", 0), 0);
    Frames(120);
    EXPECT_NEAR(Camera::main()->object->position().x, camX + 8, 0.05f);  // on to the next set
}

}  // namespace
}  // namespace sq
