#include <cmath>

#include "core/BoxCollider2D.h"
#include "core/SortingGroup.h"
#include "core/SpriteRenderer.h"
#include "pores/HairFixture.h"

namespace sq {
namespace {

struct HairControlTest : HairFixture {
    HairControl* hair = nullptr;
    void SetUp() override {
        HairFixture::SetUp();
        hair = &SpawnHair();
    }
    // Frames of the pore alone, one pull each when given, at the engine's own frame time.
    void Step(int n, const Vec3* pull = nullptr) {
        for (int i = 0; i < n; ++i) {
            if (pull) hair->AddForce(*pull);
            hair->Update(kDt);
        }
    }
    void PlacePore() { hair->PlacePore(kRow, "Pore03"); }
    bool Plucked() const { return !hair->GetComponent<BoxCollider2D>()->enabled; }
    Vec3 Crest() const { return hair->pore.crest() - hair->pore.originalVertices[4]; }
};

TEST_F(HairControlTest, PlacedInItsRowAtRestWithTheRootOnTheCrest) {
    EXPECT_EQ(hair->layerPosition, kRow);
    EXPECT_EQ(hair->sLayerName, "Pore03");
    EXPECT_EQ(hair->GetComponent<SortingGroup>()->sortingLayerName, "Pore03");
    EXPECT_EQ(hair->hole->GetComponent<SpriteRenderer>()->sortingLayerName, "Pore03");
    EXPECT_EQ(hair->detachDist, 1.75f);
    EXPECT_EQ(hair->pore.springForce, 300);
    EXPECT_EQ(hair->pore.damping, 16.5f);
    Step(120);
    EXPECT_EQ(hair->pore.deformedVertices, hair->pore.originalVertices);
    EXPECT_NEAR(hair->attachment->localPosition.x, 0, 1e-6);
    EXPECT_NEAR(hair->attachment->localPosition.y, 0.28f, 1e-6);
    EXPECT_EQ(hair->attachment->localRotation, 0);
}

// The pluck distance is 0.7 of detachDist; at and beyond it the timer runs and the pull is that
// of the distance itself, in the offset's direction.
TEST_F(HairControlTest, AtAndBeyondThePluckDistanceTheTimerRunsAndThePullIsCapped) {
    struct Case {
        Vec3 offset;
        bool counts;
        Vec3 pulled;  // the offset as it pulls
    };
    const Vec3 up{0, 1.225f, 0};
    const Vec3 slant{0.6f, 0.8f, 0};  // unit length
    for (Case c : {Case{{0, 1.2249f, 0}, false, {0, 1.2249f, 0}}, Case{up, true, up},
                   Case{{0, 4, 0}, true, up}, Case{slant * 3, true, slant * 1.225f}}) {
        SCOPED_TRACE(testing::Message() << c.offset.x << " " << c.offset.y);
        PlacePore();
        hair->timer = 0.5f;
        hair->AddForce(c.offset);
        EXPECT_FLOAT_EQ(hair->timer, c.counts ? 0.5f + kDt * 4.5f : 0);
        // From rest the crest (no pinch) takes weight 0.28 of the pulled offset.
        Vec3 v = hair->pore.velocities[2];
        EXPECT_NEAR(v.x, c.pulled.x * 0.28f * kDt * 1500, 1e-4);
        EXPECT_NEAR(v.y, c.pulled.y * 0.28f * kDt * 1500, 1e-4);
        // The side vertices are drawn in toward the middle by their own x times the pull.
        float l = c.pulled.Length();
        Vec3 left = hair->pore.velocities[0];
        EXPECT_NEAR(left.x, (c.pulled.x + 0.19f * 0.87f * l) * 0.08f * kDt * 1500, 1e-4);
    }
}

TEST_F(HairControlTest, AnUnbrokenHoldPlucksOnTheFourteenthFrameAndAShortCallStartsItOver) {
    const Vec3 far{0.4f, 1.5f, 0};
    const Vec3 near{0.1f, 0.5f, 0};
    Step(13, &far);
    EXPECT_FALSE(Plucked());
    Step(1, &near);
    EXPECT_EQ(hair->timer, 0);
    Step(13, &far);
    EXPECT_FALSE(Plucked());
    Step(1, &far);
    EXPECT_TRUE(Plucked());
    EXPECT_FALSE(hair->effectHair->activeSelf());
    EXPECT_EQ(heard.tkzComplete, 1);
}

TEST_F(HairControlTest, AHeldOffsetSettlesTheCrestAtSevenTwelfths) {
    const Vec3 held{0.3f, 0.6f, 0};
    Step(600, &held);
    EXPECT_NEAR(Crest().x, held.x * 7 / 12, 1e-4);
    EXPECT_NEAR(Crest().y, held.y * 7 / 12, 1e-4);
    EXPECT_FALSE(Plucked());
    // The root leans with the crest and rides out along it.
    Vec3 c = hair->pore.crest();
    float lift = Crest().Length();
    EXPECT_NEAR(hair->attachment->localRotation, std::atan2(-0.65f * c.x, c.y) * 180 / kPi, 1e-3);
    EXPECT_NEAR(hair->attachment->localPosition.x, c.x * (0.1f * lift + 0.56f) + 0.15f * c.x, 1e-5);
    EXPECT_NEAR(hair->attachment->localPosition.y, c.y * (0.1f * lift + 0.56f), 1e-5);
    // Only the arc between the feet moves.
    for (int k : {0, 1, 7, 8, 9})
        EXPECT_EQ(hair->pore.deformedVertices[k], hair->pore.originalVertices[k]) << k;
}

TEST_F(HairControlTest, WhilePulledTheStrandIsToldTheCrestsDisplacement) {
    const Vec3 held{0, 0.8f, 0};
    hair->StartHair();
    EXPECT_FALSE(Strand(*hair).reform);
    Step(5, &held);
    EXPECT_NEAR(Strand(*hair).pullSpeed, Crest().Length(), 1e-6);
    EXPECT_GT(Strand(*hair).pullSpeed, 0);
    hair->EndHair();
    EXPECT_TRUE(Strand(*hair).reform);
    EXPECT_FALSE(hair->pulling);
    float last = Strand(*hair).pullSpeed;
    Step(5);
    EXPECT_EQ(Strand(*hair).pullSpeed, last);  // not pulling: left alone
    Step(600);
    EXPECT_NEAR(Crest().Length(), 0, 1e-5);  // the skin springs back
}

}  // namespace
}  // namespace sq
