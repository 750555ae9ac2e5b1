/*
 * Checks how a hair's chain of parts bends, straightens, springs back and is thrown off when
 * plucked. A static drawing gets its random curl first, the live strand copies that curl as its
 * rest bends, pulling turns the parts away from those bends, and a pluck hands them on to a thrown
 * copy. Where a result is random, the test copies the engine's generator and makes the same draws
 * ahead of the code. Tests of the motion call the strand's Update directly, so that nothing else
 * in the scene takes part in the step.
 */
#include <cmath>

#include "content/Kit.h"
#include "core/PhysicsLayers.h"
#include "core/Rigidbody2D.h"
#include "core/SpriteRenderer.h"
#include "effects/EffectHair.h"
#include "effects/EffectHairStatic.h"
#include "effects/ObjectExploder.h"
#include "pores/HairFixture.h"

namespace sq {
namespace {

struct EffectHairTest : HairFixture {
    HairControl* hair = nullptr;
    EffectHair* strand = nullptr;
    void SetUp() override {
        HairFixture::SetUp();
        hair = &SpawnHair();
        strand = &Strand(*hair);
    }
    // Every part at one bend, held as its rest bend too.
    void Bend(float degrees) {
        // With the angle and the rest bend equal there is nothing to reform, so a later change of
        // angle comes from the pull under test.
        for (size_t i = 0; i < strand->parts.size(); ++i) {
            strand->parts[i]->localRotation = degrees;
            strand->deformedAngles[i] = degrees;
        }
    }
    float Angle(int i) const { return strand->parts[i]->localRotation; }
};

TEST_F(EffectHairTest, AStaticHairCurlsLikeAnSWithinItsRanges) {
    EffectHairStatic& drawing = Drawing(Spawn("HairStatic"));
    ASSERT_EQ(drawing.parts.size(), 6u);
    bool seen[2] = {false, false};
    for (int n = 0; n < 200; ++n) {
        // The draws come as sign, length, then one bend per part from part 1 up.
        Random probe = engine.random;
        // Drawing from the copy leaves the engine's own generator where it was, so ResetStaticHair
        // makes the same draws again. Range(0, 2) gives 0 or 1, which becomes a sign of -1 or 1.
        float sign = 2.0f * static_cast<float>(probe.Range(0, 2)) - 1;
        float length = probe.Range(0.9f, 1.1f);
        float first = probe.Range(5.0f, 7.0f);
        drawing.ResetStaticHair("Pore02");
        ASSERT_EQ(drawing.yScale, length);
        EXPECT_EQ(drawing.object->localScale, Vec3(1, length, 1));
        EXPECT_FLOAT_EQ(drawing.parts[1]->localRotation, sign * first);
        EXPECT_EQ(drawing.getHairAngles(0), 0);
        float side = drawing.parts[1]->localRotation > 0 ? 1 : -1;
        seen[side > 0] = true;
        for (int i = 1; i < 6; ++i) {
            // Parts 1 and 2 lean to one side and parts 3 to 5 to the other, which makes the S. The
            // factor turns a correct bend positive: with side -1, part 2 at -6 and part 4 at 6
            // both give 6.
            float a = drawing.parts[i]->localRotation * (i <= 2 ? side : -side);
            EXPECT_GE(a, 5) << i;
            EXPECT_LE(a, 7) << i;
            float held = drawing.getHairAngles(i);
            EXPECT_TRUE(held >= 0 && held < 360) << held;
            // The held angle is kept in 0 to 360 while the part's rotation may be negative. For a
            // part at -6 held as 354, 354 + 6 + 720 is 1080, a whole number of turns. The 720
            // keeps the dividend positive, since fmod keeps its sign.
            EXPECT_NEAR(std::fmod(held - drawing.parts[i]->localRotation + 720, 360), 0, 1e-3);
            EXPECT_EQ(SpriteOf(drawing.parts[i])->sortingLayerName, "Pore02");
        }
    }
    EXPECT_TRUE(seen[0] && seen[1]);  // mirrored at random
}

TEST_F(EffectHairTest, TheLiveStrandTakesOverTheStaticHairExactlyAndHoldsStill) {
    SceneObject* staticPore = Spawn("HairStatic");
    EffectHairStatic& drawing = Drawing(staticPore);
    // Both fields start at values the reset has to change, so the checks below can't pass by
    // default.
    strand->reform = false;
    strand->pullSpeed = 1;
    hair->ResetHairEffect(drawing.object);
    EXPECT_TRUE(strand->reform);
    EXPECT_EQ(strand->pullSpeed, 0);
    EXPECT_EQ(strand->yScale, drawing.yScale);
    EXPECT_EQ(strand->object->localScale, drawing.object->localScale);
    // The two pores need not share a place, so the tips are compared in their own pore's space. A
    // tip's position also gathers the bends and scale of the whole chain.
    auto tip = [](const std::vector<SceneObject*>& parts, SceneObject* pore) {
        return pore->InverseTransformPoint(parts.back()->position());
    };
    for (int n = 0; n < 30; ++n) {
        for (size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(strand->parts[i]->localRotation, drawing.getHairAngles(int(i)));
            EXPECT_EQ(SpriteOf(strand->parts[i])->sortingLayerName, "Pore03");
        }
        // The first round looks before a frame has run, so it sees the takeover itself; later
        // rounds show that no drift follows.
        Vec3 live = tip(strand->parts, hair->object);
        Vec3 still = tip(drawing.parts, staticPore);
        EXPECT_NEAR(live.x, still.x, 1e-5);
        EXPECT_NEAR(live.y, still.y, 1e-5);
        Frames(1);
    }
}

TEST_F(EffectHairTest, PulledWithoutDisplacementTheStrandDoesNotChange) {
    Bend(354);
    Vec3 scale = strand->object->localScale;
    strand->reform = false;
    strand->pullSpeed = 0;
    for (int n = 0; n < 60; ++n) strand->Update(kDt);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Angle(i), 354);
    EXPECT_EQ(strand->object->localScale, scale);
}

// A pulled part aims at 0.008 of its rest bend along the shorter arc, by at most 50 pullSpeed
// degrees a second, and snaps once within about 0.16 degrees; let go, it turns back at 200.
TEST_F(EffectHairTest, PullingStraightensAlongTheShorterArcAndReformingBendsBack) {
    Bend(354);
    strand->deformedAngles[1] = 6;
    strand->parts[1]->localRotation = 6;
    strand->reform = false;
    strand->pullSpeed = 0.6f;
    strand->Update(kDt);
    // At pullSpeed 0.6 the parts turn 30 degrees a second. From 354 the target 2.832 is 8.832
    // degrees away going up but 351.168 going down, so part 0 must rise.
    const float step = kDt * 50 * 0.6f;
    EXPECT_NEAR(Angle(0), 354 + step, 1e-4);  // up through 360 toward 2.832
    EXPECT_NEAR(Angle(1), 6 - step, 1e-4);    // down toward 0.048
    // The grown height is multiplied by yScale, so a short or long hair stretches in proportion to
    // its own length.
    Vec3 grow{strand->growSize.x, strand->growSize.y * strand->yScale, 1};
    Vec3 s0{1, strand->yScale, 1};
    float t = kDt * 25 * 0.6f;
    EXPECT_NEAR(strand->object->localScale.x, s0.x + (grow.x - s0.x) * t, 1e-5);
    EXPECT_NEAR(strand->object->localScale.y, s0.y + (grow.y - s0.y) * t, 1e-5);
    for (int n = 0; n < 60; ++n) strand->Update(kDt);
    // Part 0 passed through 360, so its angle may read 362.832 or 2.832; the fold accepts either.
    EXPECT_FLOAT_EQ(std::fmod(Angle(0) + 360, 360), 354 * 0.008f);
    EXPECT_FLOAT_EQ(Angle(1), 6 * 0.008f);
    EXPECT_NEAR(strand->object->localScale.y, grow.y, 1e-4);

    strand->reform = true;
    strand->Update(kDt);
    // Reforming turns at a flat 200 degrees a second: pullSpeed is still 0.6 here and does not
    // enter into it.
    EXPECT_NEAR(Angle(1), 6 * 0.008f + kDt * 200, 1e-4);
    for (int n = 0; n < 30; ++n) strand->Update(kDt);
    EXPECT_FLOAT_EQ(std::fmod(Angle(0) + 360, 360), 354);
    EXPECT_FLOAT_EQ(Angle(1), 6);
    EXPECT_NEAR(strand->object->localScale.y, strand->yScale, 1e-5);

    // The snap: a part that is 0.15 degrees off takes its target at once, 0.17 off only turns.
    strand->reform = false;
    // With so weak a pull a step is only kDt times 0.05 degrees, so closing a gap of 0.15 at once
    // can only be the snap.
    strand->pullSpeed = 0.001f;
    strand->parts[1]->localRotation = 6 * 0.008f + 0.15f;
    strand->parts[2]->localRotation = 354 * 0.008f + 0.17f;
    strand->Update(kDt);
    EXPECT_EQ(Angle(1), 6 * 0.008f);
    EXPECT_NEAR(Angle(2), 354 * 0.008f + 0.17f - kDt * 50 * 0.001f, 1e-5);
}

TEST_F(EffectHairTest, APluckThrowsACopyWithTheRestBendsAndBurstsDirtOfTheHairKind) {
    hair->StartHair();
    const Vec3 pull{0.6f, 1.0f, 0};
    for (int n = 0; n < 8; ++n) {
        hair->AddForce(pull);
        Frames(1);
    }
    // Without a real stretch here, the check of the copy's scale below would prove nothing.
    ASSERT_NE(strand->object->localScale, Vec3(1, strand->yScale, 1));  // stretched now
    Vec3 at = strand->object->position();
    float turn = strand->object->rotation();
    strand->PluckHair();

    SceneObject* copy = LastSpawned("EffectHairStatic");
    auto& thrown = *copy->GetComponent<EffectHairStatic>();
    EXPECT_EQ(copy->position(), at);
    EXPECT_FLOAT_EQ(copy->rotation(), turn);
    float y = strand->yScale;
    EXPECT_EQ(copy->localScale, Vec3(y, y, y));  // whatever the stretch of the moment
    int effectLayer = PhysicsLayers::NameToLayer("Effect03");
    for (size_t i = 0; i < 6; ++i) {
        // The copy takes the rest bends, not the straightened angles the pull has left on the
        // strand.
        EXPECT_EQ(thrown.parts[i]->localRotation, strand->deformedAngles[i]);
        EXPECT_TRUE(thrown.parts[i]->activeSelf());
        // The physics layer and the sorting layer are set apart: the parts move to the effect
        // layer but are still drawn in the pore's.
        EXPECT_EQ(thrown.parts[i]->layer(), effectLayer);
        EXPECT_EQ(SpriteOf(thrown.parts[i])->sortingLayerName, "Pore03");
    }
    Vec2 v = copy->GetComponent<Rigidbody2D>()->velocity();
    EXPECT_TRUE(v.y >= thrown.speeds.minSpeed.y && v.y <= thrown.speeds.maxSpeed.y) << v.y;

    SceneObject* burst = LastSpawned("DirtPop");
    EXPECT_EQ(burst->position(), at);
    auto& dirt = *burst->GetComponent<ObjectExploder>();
    EXPECT_EQ(SpriteOf(dirt.explodeObjects[0])->sprite, dirt.dirtSprites[0]);
    EXPECT_FALSE(strand->object->activeSelf());
}

// Up and toward the side the tip leaned, by its sideways speed times the lean; no lean, straight
// up.
TEST_F(EffectHairTest, AThrownHairFliesTowardItsLean) {
    EffectHairStatic& thrown =
        *ObjectPooler::Instance->SpawnFromPool("EffectHairStatic", kAt, kRow, 0, 1)
             ->GetComponent<EffectHairStatic>();
    auto* body = thrown.GetComponent<Rigidbody2D>();
    for (float lean : {0.5f, -0.2f, 0.0f}) {
        SCOPED_TRACE(lean);
        // Detach must draw sideways speed, upward speed and spin in this order; another order
        // would give other numbers from the same generator.
        Random probe = engine.random;
        const ThrowSpeeds& s = thrown.speeds;
        float u = probe.Range(s.minSpeed.x, s.maxSpeed.x);
        float v = probe.Range(s.minSpeed.y, s.maxSpeed.y);
        float spin = probe.Range(-s.spin, s.spin);
        thrown.Detach(lean);
        // The same body is thrown three times, so equality also shows that a throw replaces the
        // old velocity and does not add to it. The lean carries the sign: at -0.2 a drawn speed of
        // 2 would become -0.4.
        EXPECT_EQ(body->velocity().x, u * lean);
        EXPECT_EQ(body->velocity().y, v);
        EXPECT_NEAR(body->angularVelocity(), spin, 1e-3);
    }
    // The last throw, lean 0: it rises, slows and spins, but never drifts sideways.
    Frames(8);
    EXPECT_NEAR(body->velocity().x, 0, 1e-4);
    EXPECT_GT(body->velocity().y, 0);
}

}  // namespace
}  // namespace sq
