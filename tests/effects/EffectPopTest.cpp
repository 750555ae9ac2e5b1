#include "core/MeshRenderer.h"
#include "core/PhysicsLayers.h"
#include "core/Rigidbody2D.h"
#include "core/SpriteRenderer.h"
#include "effects/EffectPop.h"
#include "effects/EffectPopStatic.h"
#include "effects/EffectPopWeb.h"
#include "pores/PopFixture.h"

namespace sq {
namespace {

struct EffectPopTest : PopFixture {
    PimpleControl* pimple = nullptr;
    EffectPop* goo = nullptr;
    void SetUp() override {
        PopFixture::SetUp();
        pimple = &SpawnPimple();
        goo = &Goo(*pimple);
    }
    SceneObject* Part(int i) { return goo->parts[i]; }
    // One whole phase at 60 frames a second, the goo alone.
    void RunPhase() {
        goo->Popping();
        while (goo->growing || goo->shrinking) goo->Update(1 / 60.0f);
    }
    // The shove target the next phase will draw, when it draws no dirt and plays no sound.
    Vec3 NextTarget() {
        Random probe = engine.random;
        probe.Range(0.75f, 1.2f);
        Vec2 d = probe.InsideUnitCircle();
        d = d / d.Length();
        float r = probe.Range(0.55f, 0.85f);
        return {d.x * goo->gooSize * r, std::fabs(d.y * goo->gooSize * r), 0};
    }
    // Blobs 0 to n - 1 shown, as after n phases.
    void Shown(int n) {
        for (int i = 0; i < n; ++i) Part(i)->SetActive(true);
        goo->currentPart = n;
    }
    EffectPopStatic& LastCopy() {
        return *LastSpawned("EffectPopStatic")->GetComponent<EffectPopStatic>();
    }
};

TEST_F(EffectPopTest, ResetHidesEveryBlobUnderTheEffectInTheRowsLayer) {
    // Leave traces of earlier use first: a blob hanging on another, one shown and one listed as
    // loose. The reset has to clear all three.
    Part(1)->SetParent(Part(0));
    Part(0)->SetActive(true);
    goo->unAttached.push_back(Part(0));
    goo->ResetGoo("Pore04", 5, 3);
    EXPECT_EQ(goo->maxPop, 5);
    EXPECT_EQ(goo->layerPosition, 3);
    EXPECT_EQ(goo->growSpeed, goo->shrinkSpeed);
    EXPECT_GE(goo->growSpeed, 26);
    EXPECT_LE(goo->growSpeed, 45);
    EXPECT_TRUE(goo->unAttached.empty());
    EXPECT_TRUE(goo->soundPlay);
    EXPECT_EQ(goo->currentPart, 0);
    ASSERT_GE(goo->parts.size(), 10u);
    for (SceneObject* part : goo->parts) {
        EXPECT_FALSE(part->activeSelf());
        EXPECT_EQ(part->parent(), goo->object);
        EXPECT_EQ(part->GetComponent<SpriteRenderer>()->sortingLayerName, "Pore04");
    }
}

TEST_F(EffectPopTest, TwoPhasesThenTheThirdRequestThrowsTheGooOff) {
    goo->ResetGoo("Pore03", 2, kRow);
    const int sounds = heard.playSound;
    const size_t dirt = Ring("DirtPop").front;

    RunPhase();  // blob 0 grows, with the sound and a burst of dirt
    EXPECT_EQ(heard.playSound, sounds + 1);
    EXPECT_EQ(Ring("DirtPop").front, dirt + 1);
    EXPECT_EQ(Part(0)->localPosition, Vec3());
    EXPECT_EQ(Part(0)->localScale, Vec3(1, 1, 1));
    EXPECT_TRUE(goo->unAttached.empty());
    EXPECT_EQ(goo->currentPart, 1);

    RunPhase();  // blob 1 grows in silence and shoves blob 0 out at exactly its own size
    EXPECT_EQ(heard.playSound, sounds + 1);
    EXPECT_EQ(Ring("DirtPop").front, dirt + 1);
    EXPECT_EQ(goo->targetScale, Vec3(1, 1, 1));
    EXPECT_EQ(Part(0)->localPosition, goo->targetPos);
    EXPECT_EQ(Part(0)->localScale, Vec3(1, 1, 1));
    EXPECT_GE(goo->targetPos.y, 0);
    EXPECT_EQ(Part(1)->localPosition, Vec3());
    EXPECT_EQ(Part(1)->localScale, Vec3(1, 1, 1));
    ASSERT_EQ(goo->unAttached.size(), 1u);
    EXPECT_EQ(goo->unAttached[0], Part(0));
    EXPECT_NEAR(pimple->pore.verticesOffsets[2].x, 0.02f, 1e-6f);  // two shrink steps

    goo->Popping();  // the end: the pimple is done, the copy flies
    EXPECT_FALSE(pimple->isActive);
    EXPECT_FALSE(goo->object->activeSelf());
    EXPECT_EQ(Ring("DirtPop").front, dirt + 2);
    EXPECT_EQ(heard.tkzComplete, 1);
    EffectPopStatic& copy = LastCopy();
    EXPECT_EQ(copy.sortLayer, "Pore03");
    for (size_t i = 0; i < copy.parts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(copy.parts[i]->activeSelf(), i < 2);
        EXPECT_EQ(copy.parts[i]->layer(), PhysicsLayers::NameToLayer("Effect03"));
    }
    EXPECT_EQ(copy.parts[0]->localPosition, Part(0)->localPosition);
    EXPECT_EQ(copy.object->position(), goo->object->position());
    EXPECT_EQ(copy.object->rotation(), 0);
    Vec2 v = copy.GetComponent<Rigidbody2D>()->velocity();
    const ThrowSpeeds& s = copy.speeds;
    EXPECT_GE(v.x, s.minSpeed.x);
    EXPECT_LE(v.x, s.maxSpeed.x);
    EXPECT_GE(v.y, s.minSpeed.y);
    EXPECT_LE(v.y, s.maxSpeed.y);
    float spin = copy.GetComponent<Rigidbody2D>()->angularVelocity();
    EXPECT_GE(spin, -s.spin);
    EXPECT_LE(spin, s.spin);
}

TEST_F(EffectPopTest, SoundOnEveryOtherPhase) {
    goo->ResetGoo("Pore03", 6, kRow);
    std::vector<int> sounded;
    for (int phase = 0; phase < 6; ++phase) {
        int before = heard.playSound;
        RunPhase();
        sounded.push_back(heard.playSound - before);
    }
    EXPECT_EQ(sounded, (std::vector<int>{1, 0, 1, 0, 1, 0}));
}

TEST_F(EffectPopTest, RequestsDuringAPhaseChangeNothing) {
    goo->ResetGoo("Pore03", 4, kRow);
    goo->Popping();
    // At a speed of 26 to 45 this brings the step to between 0.26 and 0.45, so the blob is still
    // growing when the second request comes.
    goo->Update(0.01f);
    Vec3 target = goo->targetPos;
    float step = goo->step;
    goo->Popping();
    EXPECT_EQ(goo->currentPart, 0);
    EXPECT_EQ(goo->targetPos, target);
    EXPECT_EQ(goo->step, step);
    EXPECT_TRUE(goo->growing);
    while (!goo->shrinking) goo->Update(0.01f);
    // The shrink is still running here: its first step, taken in the frame that ended the growth,
    // is at most 0.45.
    goo->Popping();
    EXPECT_EQ(goo->currentPart, 0);
    EXPECT_TRUE(goo->shrinking);
}

TEST_F(EffectPopTest, AStageThatJumpsPastItsEndSnapsAndTheShrinkStartsInTheSameFrame) {
    goo->ResetGoo("Pore03", 4, kRow);
    // The first phase leaves blob 0 at the centre, so that blob 1 has something to shove in the
    // next one.
    RunPhase();
    goo->growSpeed = 100;
    goo->shrinkSpeed = 10;
    goo->Popping();
    goo->Update(0.02f);  // grow step 2: snapped; shrink step 0.2
    EXPECT_FALSE(goo->growing);
    EXPECT_TRUE(goo->shrinking);
    EXPECT_FLOAT_EQ(goo->step, 0.2f);
    Vec3 t = goo->targetPos;
    // A straight run from 1.25 down to 1 gives this value at step 0.2: 1.25 - 0.25 x 0.2 = 1.2.
    // The shoved blob overshoots its place and size by the same factor.
    EXPECT_FLOAT_EQ(Part(1)->localScale.x, 1.2f);
    EXPECT_NEAR(Part(0)->localPosition.x, t.x * 1.2f, 1e-6f);
    EXPECT_NEAR(Part(0)->localPosition.y, t.y * 1.2f, 1e-6f);
    EXPECT_NEAR(Part(0)->localScale.x, goo->targetScale.x * 1.2f, 1e-6f);
    goo->Update(0.5f);  // past the end: resting values and the phase is over
    EXPECT_EQ(Part(0)->localPosition, t);
    EXPECT_EQ(Part(1)->localScale, Vec3(1, 1, 1));
    EXPECT_EQ(goo->currentPart, 2);
}

TEST_F(EffectPopTest, BlobsCloserThanThreeTenthsAreCarriedWithWhatTheyCarry) {
    goo->ResetGoo("Pore03", 10, kRow);
    Shown(4);
    // With the sound due, the phase would also spawn dirt, whose draws would put NextTarget out of
    // step.
    goo->soundPlay = false;
    Part(2)->SetParent(Part(1));
    // Blob 2 is left out of the list because it already rides on blob 1 and should move with it,
    // not be attached by itself.
    goo->unAttached = {Part(0), Part(1)};
    Vec3 target = NextTarget();
    // The target's z is 0, so an offset along z alone gives the distance without rounding from x
    // and y. Exactly 0.3 is not close enough; 0.29 is.
    Part(0)->localPosition = target + Vec3{0, 0, 0.3f};
    Part(1)->localPosition = target + Vec3{0, 0, 0.29f};
    goo->BeginPhase();
    EXPECT_EQ(goo->targetPos, target);
    EXPECT_EQ(Part(0)->parent(), goo->object);
    EXPECT_EQ(Part(1)->parent(), Part(3));
    EXPECT_EQ(Part(2)->parent(), Part(1));
    EXPECT_EQ(goo->unAttached, (std::vector<SceneObject*>{Part(0)}));
}

TEST_F(EffectPopTest, AShoveDownwardsLandsOnTheMirroredSpotAbove) {
    goo->ResetGoo("Pore03", 10, kRow);
    Shown(1);
    goo->soundPlay = false;
    // Move the engine's generator on one number at a time until the coming direction points
    // clearly down. Each pass needs a fresh copy, since the probe uses up its own draws.
    for (;;) {
        Random probe = engine.random;
        probe.Range(0.75f, 1.2f);
        if (probe.InsideUnitCircle().y < -0.2f) break;
        engine.random.NextU32();
    }
    // The draws are repeated here instead of calling NextTarget, which drops the sign of y and so
    // could not show that the direction really pointed down.
    Random probe = engine.random;
    probe.Range(0.75f, 1.2f);
    Vec2 d = probe.InsideUnitCircle();
    d = d / d.Length();
    float r = probe.Range(0.55f, 0.85f);
    goo->BeginPhase();
    EXPECT_FLOAT_EQ(goo->targetPos.x, d.x * goo->gooSize * r);
    EXPECT_FLOAT_EQ(goo->targetPos.y, -d.y * goo->gooSize * r);
    EXPECT_EQ(goo->targetPos.z, 0);
}

TEST_F(EffectPopTest, TheThrownCopyMatchesCarriedBlobsWhereTheyAreNow) {
    goo->ResetGoo("Pore03", 3, kRow);
    Shown(3);
    Part(1)->localPosition = {0.4f, 0.3f, 0};
    Part(1)->localScale = {1.1f, 1.1f, 1.1f};
    Part(0)->localPosition = {0.5f, 0.45f, 0};
    Part(0)->SetParent(Part(1));
    Vec3 world = Part(0)->position();
    goo->Popping();
    // While blob 0 hangs on blob 1 its local x is (0.5 - 0.4) / 1.1, about 0.09. Hung back on the
    // goo it reads 0.5 again, which is the value the copy needs.
    EXPECT_EQ(Part(0)->parent(), goo->object);
    EffectPopStatic& copy = LastCopy();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(copy.parts[i]->localPosition, Part(i)->localPosition);
        EXPECT_EQ(copy.parts[i]->localScale, Part(i)->localScale);
        EXPECT_TRUE(copy.parts[i]->activeSelf());
    }
    EXPECT_NEAR(Part(0)->localPosition.x, 0.5f, 1e-5f);
    EXPECT_NEAR(Part(0)->localPosition.y, 0.45f, 1e-5f);
    EXPECT_NEAR(copy.parts[0]->position().x, world.x, 1e-5f);
    EXPECT_NEAR(copy.parts[0]->position().y, world.y, 1e-5f);
    EXPECT_FALSE(copy.parts[3]->activeSelf());
}

TEST_F(EffectPopTest, TheCopyFliesSpinsAndFallsAsOneBody) {
    goo->ResetGoo("Pore03", 4, kRow);
    for (int i = 0; i < 5; ++i) RunPhase();
    EffectPopStatic& copy = LastCopy();
    Vec3 start = copy.object->position();
    Vec3 offset = copy.parts[1]->position() - copy.parts[0]->position();
    Frames(3);
    EXPECT_GT(copy.object->position().y, start.y);  // it slumps up out of the opening at first
    EXPECT_NE(copy.object->rotation(), 0);
    // The blobs keep their distance: they ride the one body.
    Vec3 now = copy.parts[1]->position() - copy.parts[0]->position();
    EXPECT_NEAR(now.Length(), offset.Length(), 1e-3f);
    Frames(40);
    EXPECT_LT(copy.object->position().y, start.y);  // heavy and wet: it drops onto the skin at once
    // and is gone before the next set has glided in (a second's wait and the glide).
    Frames(80);
    for (SceneObject* blob : copy.parts)
        EXPECT_EQ(blob->GetComponent<SpriteRenderer>()->color.a, 0);
}

}  // namespace
}  // namespace sq

namespace sq {
namespace {

// Each blob shown hangs on the nearest one shown before it by a strand that thins in its middle
// the further they part, and lets go beyond its reach; the thrown copy hangs together the same.
TEST_F(EffectPopTest, StrandsJoinEachBlobToTheNearestEarlierOneAndNeckAsTheyStretch) {
    auto webOf = [](SceneObject* o) {
        EffectPopWeb* web = nullptr;
        for (SceneObject* child : o->children())
            if (!web) web = child->GetComponent<EffectPopWeb>();
        return web;
    };
    EffectPopWeb* web = webOf(goo->object);
    ASSERT_TRUE(web);
    auto* mesh = web->object->GetComponent<MeshRenderer>();
    goo->ResetGoo("Pore03", 4, kRow);
    RunPhase();
    web->Update(0);
    EXPECT_FALSE(mesh->enabled);  // one blob: nothing to join
    RunPhase();
    web->Update(0);
    ASSERT_TRUE(mesh->enabled);
    const std::vector<Vec3>& v = mesh->mesh.vertices;
    const int n = EffectPopWeb::kPoints, last = n - 1;
    // Strand 1 is blob 1's: from it, in the opening, to blob 0.
    auto middle = [&](int k) { return (v[2 * (n + k)] + v[2 * (n + k) + 1]) * 0.5f; };
    auto width = [&](int k) { return Distance(v[2 * (n + k)], v[2 * (n + k) + 1]); };
    EXPECT_NEAR(Distance(middle(0), Part(1)->localPosition), 0, 1e-4f);
    EXPECT_NEAR(Distance(middle(last), Part(0)->localPosition), 0, 1e-4f);
    float neck = width(last / 2) / width(0);
    EXPECT_LT(neck, 1);
    for (int k = 0; k < 2 * n; ++k) EXPECT_EQ(v[k], Vec3());  // blob 0 hangs on nothing
    // Shoved further, the same two blobs hang by a thinner strand; out of reach, by none.
    Part(0)->localPosition = Part(0)->localPosition * 1.5f;
    web->Update(0);
    EXPECT_LT(width(last / 2) / width(0), neck);
    Vec3 out = Part(0)->localPosition - Part(1)->localPosition;
    Part(0)->localPosition = Part(1)->localPosition + out * ((web->reach + 0.1f) / out.Length());
    web->Update(0);
    EXPECT_FALSE(mesh->enabled);

    for (int i = 0; i < 3; ++i) RunPhase();  // the last phases and the throw
    EffectPopWeb* thrown = webOf(LastCopy().object);
    ASSERT_TRUE(thrown);
    thrown->Update(0);
    EXPECT_TRUE(thrown->object->GetComponent<MeshRenderer>()->enabled);
}

}  // namespace
}  // namespace sq
