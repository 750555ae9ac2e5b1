// Touch input on hair pores: the swap of a static hair for a live one that takes over its
// drawing, the drag as the pull, and the plucked pore left without its hair.
#include "core/BoxCollider2D.h"
#include "pores/HairFixture.h"
#include "support/LevelFixture.h"

namespace sq {
namespace {

// The "Pluck" level with the hub's touch control.
struct TouchHairTest : LevelFixture {
    static constexpr int kRow = 2;
    void SetUp() override {
        LevelFixture::SetUp();
        engine.prefs().SetInt("THair", 1);  // a plain set, no tutorial
        EnterLevel(1);
        // Only the pores of each test are on screen.
        for (auto& [tag, ring] : ObjectPooler::Instance->poolDictionary)
            for (SceneObject* o : ring.items) o->SetActive(false);
    }
    SceneObject* Place(Vec3 at) {
        return ObjectPooler::Instance->SpawnFromPool("HairStatic", at, kRow, 0, 0);
    }

    HairControl* Live() {
        SceneObject* o = Touch().selectedObj.get();
        return o ? o->GetComponent<HairControl>() : nullptr;
    }
    // Fingers down on `at`, then dragged by `by` and held for `frames`.
    void Drag(std::initializer_list<int> fingers, Vec3 at, Vec3 by, int frames) {
        for (int f : fingers) engine.input().FingerDown(f, ScreenOf(at));
        Frames(1);
        for (int f : fingers) engine.input().FingerMove(f, ScreenOf(at + by));
        Frames(frames);
    }
    void Lift(std::initializer_list<int> fingers) {
        for (int f : fingers) engine.input().FingerUp(f);
        Frames(1);
    }
    int Score() { return engine.prefs().GetInt("LevelScore1", 0); }
};

TEST_F(TouchHairTest, ATouchSwapsTheStaticHairForALiveOneThatTheDragPulls) {
    Touch().SetFingerMode(true);
    SceneObject* pore = Place({0.5f, -2, 0});
    EffectHairStatic& drawing = HairFixture::Drawing(pore);
    Drag({0}, pore->position(), {0.3f, 0.4f, 0}, 1);
    HairControl* hair = Live();
    ASSERT_NE(hair, nullptr);
    EXPECT_FALSE(pore->activeSelf());
    EXPECT_EQ(hair->object->position(), pore->position());
    EXPECT_EQ(hair->layerPosition, kRow);
    EffectHair& strand = HairFixture::Strand(*hair);
    EXPECT_EQ(strand.yScale, drawing.yScale);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(strand.deformedAngles[i], drawing.getHairAngles(i));
    EXPECT_TRUE(hair->pulling);
    EXPECT_FALSE(strand.reform);
    EXPECT_NEAR(Touch().touchOffset.x, 0.3f, 1e-3);
    EXPECT_NEAR(Touch().touchOffset.y, 0.4f, 1e-3);
    Frames(60);
    Vec3 crest = hair->pore.crest() - hair->pore.originalVertices[4];
    EXPECT_NEAR(crest.x, 0.3f * 7 / 12, 1e-3);  // the drag is the pull
    EXPECT_NEAR(crest.y, 0.4f * 7 / 12, 1e-3);
    Lift({0});
    EXPECT_FALSE(hair->pulling);
    EXPECT_TRUE(strand.reform);
    EXPECT_EQ(Score(), 0);
}

// One finger: the 14th frame at the pluck distance. Two fingers on the hair each hand on the
// centre finger's drag every frame, so each adds its own step: 2 a frame, except in the first
// dragged frame, where the first finger's call still hands on the drag of the frame before (none
// yet), which starts the hold over: 1 + 2 x 7 steps on the 8th frame.
TEST_F(TouchHairTest, AHeldDragPlucksAndEachOfTwoFingersAddsItsOwnStep) {
    struct Case {
        bool oneFinger;
        std::initializer_list<int> fingers;
        int frames;
    };
    for (Case c : {Case{true, {0}, 14}, Case{false, {0, 1}, 8}}) {
        SCOPED_TRACE(c.oneFinger ? "one finger" : "two fingers");
        Touch().SetFingerMode(c.oneFinger);
        Touch().StartLevel();
        int before = Score();
        SceneObject* pore = Place({-0.5f, -2, 0});
        // The frame the fingers land counts no hold: the drag starts from where they came down.
        Drag(c.fingers, pore->position(), {0, 1.4f, 0}, c.frames - 1);
        ASSERT_NE(Live(), nullptr);
        EXPECT_EQ(Score(), before);
        Frames(1);
        EXPECT_EQ(Score(), before + 1);
        EXPECT_FALSE(Live()->GetComponent<BoxCollider2D>()->enabled);
        EXPECT_FALSE(Live()->effectHair->activeSelf());
        Lift(c.fingers);
        Frames(120);  // the point's camera shake would move the fingers' world points
    }
}

TEST_F(TouchHairTest, APluckedHairIgnoresTouchesAndItsPoreComesBackWithoutItsHair) {
    Touch().SetFingerMode(true);
    SceneObject* plucked = Place({-0.5f, -2, 0});
    SceneObject* other = Place({0.6f, -3, 0});
    Drag({0}, plucked->position(), {0.2f, 1.5f, 0}, 20);
    Lift({0});
    ASSERT_EQ(Score(), 1);
    SceneObject* live = Touch().selectedObj.get();
    ASSERT_TRUE(live->activeSelf());  // its skin is still shown

    Tap(0, ScreenOf(plucked));
    EXPECT_FALSE(Touch().touchStarted);
    EXPECT_EQ(Touch().selectedObj.get(), live);

    Tap(0, ScreenOf(other));
    EXPECT_NE(Touch().selectedObj.get(), live);
    EXPECT_FALSE(live->activeSelf());
    EXPECT_TRUE(plucked->activeSelf());
    auto* so = plucked->GetComponent<StaticObject>();
    EXPECT_FALSE(so->getEffectObject(0)->activeSelf());  // no hair
    EXPECT_TRUE(so->getEffectObject(1)->activeSelf());   // the opening stays
    EXPECT_FALSE(plucked->GetComponent<BoxCollider2D>()->enabled);
}

TEST_F(TouchHairTest, AHairLeftUnpluckedComesBackAsItWas) {
    Touch().SetFingerMode(true);
    SceneObject* first = Place({-0.5f, -2, 0});
    SceneObject* other = Place({0.6f, -3, 0});
    float bend = HairFixture::Drawing(first).getHairAngles(3);
    Drag({0}, first->position(), {0, 0.6f, 0}, 10);
    Lift({0});
    Tap(0, ScreenOf(other));
    EXPECT_TRUE(first->activeSelf());
    EXPECT_TRUE(first->GetComponent<StaticObject>()->getEffectObject(0)->activeSelf());
    EXPECT_EQ(HairFixture::Drawing(first).getHairAngles(3), bend);
    EXPECT_TRUE(first->GetComponent<BoxCollider2D>()->enabled);
}

}  // namespace
}  // namespace sq
