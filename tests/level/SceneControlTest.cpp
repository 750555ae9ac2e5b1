#include "core/AnimatorController.h"
#include "core/SpriteRenderer.h"
#include "level/SceneControl.h"
#include "support/LevelFixture.h"

namespace sq {
namespace {

struct SceneControlTest : LevelFixture {
    SceneControl& Scene() { return *engine.Find("SceneControl")->GetComponent<SceneControl>(); }
};

TEST_F(SceneControlTest, SetsUseTheTableRowsAndMirror) {
    engine.prefs().SetInt("TPimpleA", 1);
    const float tableX[] = {-0.65f, 0.75f, -1.1f, 1.15f};
    const float tableY[] = {-0.95f, -2.1f, -3.25f, -4.4f};
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        engine.random.Seed(seed);
        EnterLevel(2);
        std::vector<SceneObject*> pores = Shown("PimpleStatic");
        int count = Scene().poreCount;
        ASSERT_TRUE(count == 3 || count == 4);
        ASSERT_EQ(static_cast<int>(pores.size()), count);
        for (int i = 0; i < count; ++i) {
            int row = 4 - count + i;  // a set of three leaves row 0 empty
            EXPECT_EQ(Row(pores[i]), row);
            EXPECT_NEAR(pores[i]->position().x, tableX[row], 0.0501f);
            EXPECT_FLOAT_EQ(pores[i]->position().y, tableY[row]);
        }
        EXPECT_EQ(Scene().dir, -1);  // the next set mirrors
    }
}

TEST_F(SceneControlTest, EachLevelLaysOutOnlyItsOwnKind) {
    const char* tags[] = {"HairStatic", "PimpleStatic", "BlackheadStatic"};
    for (const char* key : {"THair", "TPimpleA", "TBlackheadA"}) engine.prefs().SetInt(key, 1);
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        EnterLevel(level);
        for (int kind = 0; kind < 3; ++kind)
            EXPECT_EQ(static_cast<int>(Shown(tags[kind]).size()),
                      kind == level - 1 ? Scene().poreCount : 0)
                << tags[kind];
    }
}

TEST_F(SceneControlTest, ScoringTheWholeSetStartsExactlyOneMove) {
    engine.prefs().SetInt("TPimpleA", 1);
    EnterLevel(2);
    SceneControl& scene = Scene();
    int count = scene.poreCount;
    for (int i = 0; i < count; ++i) scene.ScorePoint();
    EXPECT_EQ(scene.levelScore, 0);  // reset at once, not after the wait
    Frames(59);
    EXPECT_EQ(scene.centerPos.x, 0);
    Frames(2);
    EXPECT_EQ(scene.centerPos.x, 8);
    Frames(120);
    EXPECT_EQ(scene.centerPos.x, 8);
}

TEST_F(SceneControlTest, FirstVisitShowsTheTutorialOfTheFingerMode) {
    engine.prefs().SetInt("OneFingerMode", 1);
    EnterLevel(2);
    SceneObject* tutorial = engine.FindWithTag("Tutorial");
    ASSERT_NE(tutorial, nullptr);
    auto* anim = tutorial->GetComponent<AnimatorController>();
    EXPECT_EQ(anim->currentState(0), "TutorialPress");
    EXPECT_EQ(Scene().poreCount, 0);
    ASSERT_EQ(Shown("PimpleStatic").size(), 1u);  // only the tutorial pore, on row 2
    EXPECT_EQ(Row(Shown("PimpleStatic")[0]), 2);

    Touch().SetFingerMode(false);  // two-finger mode: its own, unseen tutorial
    EXPECT_EQ(anim->currentState(0), "TutorialPimple");
    engine.prefs().SetInt("TPimpleB", 1);
    Touch().SetFingerMode(true);  // that mode's tutorial was seen: hidden
    EXPECT_FALSE(tutorial->activeSelf());

    // Finishing the tutorial pore moves on and marks the key of the mode current then.
    Scene().ScorePoint();
    Frames(61);
    EXPECT_EQ(Scene().centerPos.x, 8);
    EXPECT_TRUE(engine.prefs().HasKey("TPimpleB"));
    EXPECT_FALSE(engine.prefs().HasKey("TPimpleA"));
}

// The hand never plays over the player's own finger: it fades out while a finger is down on the
// level and comes back, from the start of its gesture, only after a few seconds untouched.
TEST_F(SceneControlTest, TheTutorialHandGivesWayToAFingerAndReturnsAfterAWhileUntouched) {
    EnterLevel(2);
    SceneObject* tutorial = engine.FindWithTag("Tutorial");
    ASSERT_NE(tutorial, nullptr);
    std::vector<SpriteRenderer*> hands;
    tutorial->GetComponentsInChildren(hands);
    ASSERT_EQ(hands.size(), 2u);
    auto brightest = [&] {
        float a = 0;
        for (SpriteRenderer* h : hands) a = std::max(a, h->enabled ? h->color.a : 0.0f);
        return a;
    };
    Frames(30);
    EXPECT_GT(brightest(), 0.5f);
    engine.input().FingerDown(0, {100, 300});
    Frames(12);
    EXPECT_EQ(brightest(), 0);
    Frames(120);  // a long squeeze: still out of the way
    EXPECT_EQ(brightest(), 0);
    engine.input().FingerUp(0);
    Frames(150);  // lifted, but not yet for long
    EXPECT_EQ(brightest(), 0);
    auto* anim = tutorial->GetComponent<AnimatorController>();
    Frames(40);
    EXPECT_LT(anim->normalizedTime(0), 0.15f);  // the gesture starts over
    Frames(20);
    EXPECT_GT(brightest(), 0.5f);
}

// A jumble of every kind has no tutorial: a first visit lays out its first set at once, with
// no overlay over it.
TEST_F(SceneControlTest, RandomStartsWithASetAndNoTutorial) {
    EnterLevel(4);
    EXPECT_EQ(engine.FindWithTag("Tutorial"), nullptr);
    SceneControl& scene = Scene();
    EXPECT_TRUE(scene.poreCount == 3 || scene.poreCount == 4);
    EXPECT_EQ(scene.centerPos.x, 0);
    size_t shown = 0;
    for (const char* tag : {"HairStatic", "PimpleStatic", "BlackheadStatic"})
        shown += Shown(tag).size();
    EXPECT_EQ(static_cast<int>(shown), scene.poreCount);
    EXPECT_EQ(Scene().dir, -1);
}

}  // namespace
}  // namespace sq
