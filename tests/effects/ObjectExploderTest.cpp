#include <cmath>

#include "content/Sprites.h"
#include "core/PhysicsLayers.h"
#include "core/Rigidbody2D.h"
#include "core/SpriteRenderer.h"
#include "effects/ObjectExploder.h"
#include "effects/Splatter.h"
#include "pores/PopFixture.h"

namespace sq {
namespace {

struct ObjectExploderTest : PopFixture {
    SceneObject* burst = nullptr;
    ObjectExploder* dirt = nullptr;
    void SetUp() override {
        PopFixture::SetUp();
        burst = ObjectPooler::Instance->SpawnFromPool("DirtPop", kAt, kRow, 0, 1);
        dirt = burst->GetComponent<ObjectExploder>();
    }
    static Rigidbody2D& Body(SceneObject* piece) { return *piece->GetComponent<Rigidbody2D>(); }
};

TEST_F(ObjectExploderTest, TheBurstTakesTheRowsLayersAndTheLookOfItsDirtType) {
    for (int type : {0, 1, 2}) {
        SCOPED_TRACE(type);
        dirt->Explode(PhysicsLayers::NameToLayer("Effect01"), "Pore01", type);
        for (SceneObject* piece : dirt->explodeObjects) {
            EXPECT_TRUE(piece->activeSelf());
            EXPECT_EQ(piece->tag, "Dirt");
            EXPECT_EQ(piece->layer(), PhysicsLayers::NameToLayer("Effect01"));
            EXPECT_EQ(piece->GetComponent<SpriteRenderer>()->sortingLayerName, "Pore01");
            EXPECT_EQ(piece->GetComponent<SpriteRenderer>()->sprite, dirt->dirtSprites[type]);
        }
    }
    // The pool truncates the spawn's offset: 1.9 is the pimple's dirt.
    ObjectPooler::Instance->SpawnFromPool("DirtPop", kAt, 0, 0, 1.9f);
    ObjectExploder* next =
        Ring("DirtPop").items[Ring("DirtPop").front - 1]->GetComponent<ObjectExploder>();
    EXPECT_EQ(next->explodeObjects[0]->GetComponent<SpriteRenderer>()->sprite, GetSprite("Dirt01"));
}

TEST_F(ObjectExploderTest, DrawsSizeAndTurnOfEveryPieceThenItsThrow) {
    Random probe = engine.random;
    dirt->Explode(3, "Pore03", 1);
    const size_t n = dirt->explodeObjects.size();
    std::vector<float> sizes, turns;
    for (size_t i = 0; i < n; ++i) {
        sizes.push_back(probe.Range(dirt->minSize, dirt->maxSize));
        turns.push_back(static_cast<float>(probe.Range(0, 360)));
    }
    for (size_t i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        SceneObject* piece = dirt->explodeObjects[i];
        Vec2 v{probe.Range(dirt->minSpeed.x, dirt->maxSpeed.x),
               probe.Range(dirt->minSpeed.y, dirt->maxSpeed.y)};
        float spin = probe.Range(dirt->minAngleVel, dirt->maxAngleVel);
        EXPECT_EQ(piece->localScale, Vec3(sizes[i], sizes[i], 1));
        EXPECT_NEAR(piece->rotation(), turns[i], 1e-3f);
        EXPECT_EQ(std::floor(turns[i]), turns[i]);
        EXPECT_LT(turns[i], 360);
        EXPECT_EQ(Body(piece).velocity(), v);
        EXPECT_FLOAT_EQ(Body(piece).angularVelocity(), spin);
    }
}

TEST_F(ObjectExploderTest, EqualBoundsGiveEveryPieceTheSameThrowAndSize) {
    dirt->minSpeed = dirt->maxSpeed = {1.5f, 4};
    dirt->minSize = dirt->maxSize = 1.25f;
    dirt->minAngleVel = dirt->maxAngleVel = 90;
    dirt->Explode(3, "Pore03", 2);
    for (SceneObject* piece : dirt->explodeObjects) {
        EXPECT_EQ(Body(piece).velocity(), Vec2(1.5f, 4));
        EXPECT_EQ(piece->localScale, Vec3(1.25f, 1.25f, 1));
        EXPECT_FLOAT_EQ(Body(piece).angularVelocity(), 90);
    }
}

// The pieces start together at the centre and pass through each other (a row's layer does not
// meet itself), so the burst spreads; they come down on the skin at heights of their own around
// the pore, not on one line, and fade away there.
TEST_F(ObjectExploderTest, PiecesSpreadLandAroundThePoreAndFadeThenAReuseGathersThemAtTheCentre) {
    int row = PhysicsLayers::NameToLayer("Effect03");
    ASSERT_FALSE(PhysicsLayers::GetCollision(row, row));
    dirt->Explode(row, "Pore03", 1);
    Frames(20);
    float left = 0, right = 0;
    for (SceneObject* piece : dirt->explodeObjects) {
        left = std::min(left, piece->position().x - kAt.x);
        right = std::max(right, piece->position().x - kAt.x);
    }
    EXPECT_GT(right - left, 0.5f);  // a spread, not a clump
    Frames(52);
    float lowest = 1e9f, highest = -1e9f;
    for (SceneObject* piece : dirt->explodeObjects) {
        const Splatter& s = *piece->GetComponent<Splatter>();
        EXPECT_EQ(s.state, Splatter::State::Landed);
        float y = piece->position().y - kAt.y;
        EXPECT_GE(y, s.lowest - s.slide * 2);
        EXPECT_LE(y, s.highest);
        EXPECT_GT(piece->GetComponent<SpriteRenderer>()->color.a, 0);
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    EXPECT_GT(highest - lowest, 0.2f);  // scattered, not on a shelf
    Frames(300);
    for (SceneObject* piece : dirt->explodeObjects) {
        EXPECT_EQ(piece->GetComponent<Splatter>()->state, Splatter::State::Gone);
        EXPECT_EQ(piece->GetComponent<SpriteRenderer>()->color.a, 0);
    }

    burst->SetPosition({2, -9, 0});
    dirt->Explode(3, "Pore03", 1);
    for (SceneObject* piece : dirt->explodeObjects) {
        EXPECT_EQ(piece->localPosition, Vec3());
        EXPECT_EQ(piece->position(), Vec3(2, -9, 0));
    }
    Frames(2);
    for (SceneObject* piece : dirt->explodeObjects) {
        EXPECT_EQ(piece->GetComponent<Splatter>()->state, Splatter::State::Flying);
        EXPECT_EQ(piece->GetComponent<SpriteRenderer>()->color.a, 1);
    }
}

}  // namespace
}  // namespace sq
