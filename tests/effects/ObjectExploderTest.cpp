#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/Sprites.h"
#include "core/Image.h"
#include "core/PhysicsLayers.h"
#include "core/Renderer.h"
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
        // The last argument becomes the dirt type. Spawning already throws the pieces once, so the
        // tests below call Explode on a burst that has been used.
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
    // The burst just spawned is one behind the front. No wrapping is needed as long as the spawn
    // did not take the ring's last slot.
    ObjectExploder* next =
        Ring("DirtPop").items[Ring("DirtPop").front - 1]->GetComponent<ObjectExploder>();
    EXPECT_EQ(next->explodeObjects[0]->GetComponent<SpriteRenderer>()->sprite, GetSprite("Dirt01"));
}

TEST_F(ObjectExploderTest, DrawsSizeAndTurnOfEveryPieceThenItsThrow) {
    // The copy is made after set-up has used its draws and just before Explode starts its own.
    Random probe = engine.random;
    dirt->Explode(3, "Pore03", 1);
    const size_t n = dirt->explodeObjects.size();
    std::vector<float> sizes, turns;
    for (size_t i = 0; i < n; ++i) {
        sizes.push_back(probe.Range(dirt->minSize, dirt->maxSize));
        // A whole-number Range leaves out its upper bound, so turns are whole degrees from 0 to
        // 359.
        turns.push_back(static_cast<float>(probe.Range(0, 360)));
    }
    // A second loop is needed because the throws are drawn only after every size and turn. Drawing
    // all values piece by piece would match the first size and turn and then go wrong.
    for (size_t i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        SceneObject* piece = dirt->explodeObjects[i];
        // Braces guarantee that x is drawn before y; arguments in round brackets could be
        // evaluated in either order.
        Vec2 v{probe.Range(dirt->minSpeed.x, dirt->maxSpeed.x),
               probe.Range(dirt->minSpeed.y, dirt->maxSpeed.y)};
        float spin = probe.Range(dirt->minAngleVel, dirt->maxAngleVel);
        EXPECT_EQ(piece->localScale, Vec3(sizes[i], sizes[i], 1));
        EXPECT_NEAR(piece->rotation(), turns[i], 1e-3f);
        EXPECT_EQ(std::floor(turns[i]), turns[i]);
        EXPECT_LT(turns[i], 360);
        // No frame has run since the throw, so gravity has not touched the velocity and it can be
        // compared exactly.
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
        // It touches down where it is, up to a physics step's fall past its landing height.
        constexpr float kStepFall = 0.15f;
        EXPECT_GE(y, s.lowest - s.slide * 2 - kStepFall);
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

// A piece whose arc tops out below the height it was to land at comes down where it is: once
// falling, no piece ever moves up the skin.
TEST_F(ObjectExploderTest, FallingPiecesNeverJumpUpToLand) {
    dirt->Explode(3, "Pore03", 1);
    const size_t n = dirt->explodeObjects.size();
    std::vector<float> last(n, 1e9f);
    for (int frame = 0; frame < 90; ++frame) {
        Frames(1);
        for (size_t i = 0; i < n; ++i) {
            float y = dirt->explodeObjects[i]->position().y;
            if (Body(dirt->explodeObjects[i]).velocity().y < 0 || last[i] < 1e8f) {
                EXPECT_LE(y, last[i] + 1e-4f) << "piece " << i << " frame " << frame;
                last[i] = y;
            }
        }
    }
}

// Drawn on the level's skin: a burst thrown from a pore of a row, as a pore's pop throws it, and
// the pixels it changed once its pieces have come to rest.
struct ObjectExploderLookTest : PopFixture {
    static constexpr Vec3 kPore{0.4f, -3.25f + 0.3f, 0};  // the crest of a pore of row 2

    void SetUp() override {
        PopFixture::SetUp();
        std::string error;
        ASSERT_TRUE(engine.renderer().InitHeadless(1080, 1920, error)) << error;
        Frames(90);  // the level's fade in is over
    }
    Image Shot() {
        engine.Frame(kDt, true);
        Image image;
        EXPECT_TRUE(engine.renderer().ReadPixels(image));
        return image;
    }
    // Throws a burst of the dirt type and returns the landed pieces' pixels: 1 where they
    // changed the picture plainly, 0 elsewhere.
    std::vector<uint8_t> Landed(int type, Image& after) {
        Image before = Shot();
        ObjectPooler::Instance->SpawnFromPool("DirtPop", kPore, kRow, 0, static_cast<float>(type));
        Frames(70);
        after = Shot();
        std::vector<uint8_t> changed(after.rgba.size() / 4);
        for (int y = 0; y < after.height; ++y)
            for (int x = 0; x < after.width; ++x) {
                int d = 0;
                for (int c = 0; c < 3; ++c) d += std::abs(after.At(x, y)[c] - before.At(x, y)[c]);
                changed[y * after.width + x] = d > 60;
            }
        return changed;
    }
};

// Seen from above, a burst scatters over the skin's depth: its pieces come to rest over a band
// of rows a pore's height or more tall, not on one line through the pore.
TEST_F(ObjectExploderLookTest, LandedDirtLiesOverTheSkinsDepth) {
    for (int type : {0, 1, 2}) {
        SCOPED_TRACE(type);
        Image after;
        std::vector<uint8_t> changed = Landed(type, after);
        std::vector<int> rows;
        for (size_t i = 0; i < changed.size(); ++i)
            if (changed[i]) rows.push_back(static_cast<int>(i) / after.width);
        ASSERT_GT(rows.size(), 200u);
        std::sort(rows.begin(), rows.end());
        float ppu = 1080 / 4.5f;
        float band = (rows[rows.size() * 9 / 10] - rows[rows.size() / 10]) / ppu;
        EXPECT_GT(band, 0.75f);
        Frames(200);  // gone before the next burst
    }
}

// A plucked hair leaves strands of hair, not crumbs: what its burst leaves is dark and thin,
// nowhere more than a few pixels across.
TEST_F(ObjectExploderLookTest, APluckedHairLeavesThinDarkStrands) {
    Image after;
    std::vector<uint8_t> changed = Landed(0, after);
    int pixels = 0, inner = 0;
    float light = 0;
    const int w = after.width, r = 4;
    for (int y = r; y < after.height - r; ++y)
        for (int x = r; x < w - r; ++x) {
            if (!changed[y * w + x]) continue;
            ++pixels;
            const uint8_t* p = after.At(x, y);
            light += (p[0] + p[1] + p[2]) / 3.0f;
            inner += changed[(y - r) * w + x] && changed[(y + r) * w + x] &&
                     changed[y * w + x - r] && changed[y * w + x + r];
        }
    ASSERT_GT(pixels, 200);
    EXPECT_LT(light / pixels, 110);                           // dark as hair
    EXPECT_LT(inner, pixels / 20) << inner << "/" << pixels;  // no body of a crumb
}

}  // namespace
}  // namespace sq
