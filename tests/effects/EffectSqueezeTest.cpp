#include <cmath>
#include <set>

#include "core/BoxCollider2D.h"
#include "core/MeshRenderer.h"
#include "core/PhysicsLayers.h"
#include "core/SpriteRenderer.h"
#include "effects/EffectSqueezeBody.h"
#include "effects/ObjectExploder.h"
#include "pores/SqueezeFixture.h"

namespace sq {
namespace {

struct EffectSqueezeTest : SqueezeFixture {
    BlackheadControl* blackhead = nullptr;
    EffectSqueeze* plug = nullptr;
    void SetUp() override {
        SqueezeFixture::SetUp();
        blackhead = &SpawnBlackhead();
        plug = &Plug(*blackhead);
    }
    SceneObject* Part(int i) { return plug->parts[i]; }
    bool UnderSkin(int i) {
        // A sprite visible outside the mask only is cut away where the mask lies, which makes a
        // section look as if it were still under the skin.
        return SpriteOf(Part(i))->maskInteraction == MaskInteraction::VisibleOutsideMask;
    }
    // Squeezed frames of the plug alone until the condition holds (at most ten seconds).
    template <class Until>
    void Run(Until until, float dt = 0.01f) {
        // The cap keeps a condition that never comes true from hanging the test. The condition is
        // looked at before each Update, so no frame is spent when it already holds.
        for (int i = 0; i < 1000 && !until(); ++i) plug->Update(dt);
        // A failed ASSERT leaves only this helper; the calling test goes on and fails at its own
        // checks as well.
        ASSERT_TRUE(until());
    }
    // The plug's last section waits at the centre while the pore is not squeezed.
    void WaitAtTheTop() {
        plug->StartBlackhead();
        Run([&] { return plug->partIndex == plug->partMax && plug->phase == 1; });
        plug->StopBlackhead();
        // After the release the plug coasts about a tenth of its speed further, counted in halves.
        // Near full speed that is about 1.9 halves even at the lowest speed of 19, enough to bring
        // the last half to its end.
        Run([&] { return plug->step >= 1; });
    }
};

TEST_F(EffectSqueezeTest, TheTablesHaveSixteenRowsAndTheLeftHalfMirrorsTheRight) {
    ASSERT_EQ(plug->startPos.size(), 16u);
    ASSERT_EQ(plug->midPos.size(), 16u);
    ASSERT_EQ(plug->startRot.size(), 16u);
    ASSERT_EQ(plug->midRot.size(), 16u);
    EXPECT_EQ(plug->startPos[0], Vec3(-0.006f, -0.282f, 0));
    EXPECT_EQ(plug->startRot[7], 90.2f);
    EXPECT_EQ(plug->midPos[7], Vec3(0.072f, -0.182f, 0));
    EXPECT_EQ(plug->midRot[5], 30.3f);
    for (int t = 0; t < 8; ++t) {
        SCOPED_TRACE(t);
        const Vec3 s = plug->startPos[t], m = plug->midPos[t];
        // Row t + 8 is row t with x and the angle negated and y kept. Row 7 has its mid point at x
        // 0.072 and starts at 90.2 degrees, so row 15 has -0.072 and -90.2.
        EXPECT_EQ(plug->startPos[t + 8], Vec3(-s.x, s.y, 0));
        EXPECT_EQ(plug->midPos[t + 8], Vec3(-m.x, m.y, 0));
        EXPECT_EQ(plug->startRot[t + 8], -plug->startRot[t]);
        EXPECT_EQ(plug->midRot[t + 8], -plug->midRot[t]);
        // Further out to the right and flatter, row by row.
        if (t > 0) {
            EXPECT_GT(s.x, plug->startPos[t - 1].x);
            EXPECT_GT(plug->startRot[t], plug->startRot[t - 1]);
        }
    }
}

TEST_F(EffectSqueezeTest, NeighbourStepsWrapLopsidedlyAndSkipTheUnusedRows) {
    // The direction is a, 0 for back and 1 for forward, and k is the number of rows to step. The
    // type is the outcome after both functions.
    struct Case {
        int last, a, k, type;
    };
    const Case cases[] = {
        {0, 0, 1, 14},                   // -1 becomes 15, and 15 is never used
        {0, 0, 2, 14},                   // -2 becomes 14
        {14, 1, 2, 1},                   // 16 becomes 1: past the end only 15 is taken away
        {12, 1, 2, 14}, {13, 1, 2, 14},  // 15 is never used
        {6, 1, 1, 6},                    // 7 is never used
        {6, 1, 2, 8},   {5, 0, 0, 5},    // a step of no rows repeats the section before
        {5, 1, 0, 5},   {3, 0, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.last << (c.a ? " + " : " - ") << c.k);
        // NeighbourType may land on 7 or 15, and UsableType then moves it one row down. From 6,
        // one row forward gives 7 and so 6 again: a section can repeat even though a step was
        // drawn.
        EXPECT_EQ(EffectSqueeze::UsableType(EffectSqueeze::NeighbourType(c.last, c.a, c.k, 16)),
                  c.type);
    }
    for (int t : {7, 15}) EXPECT_EQ(EffectSqueeze::UsableType(t), t - 1);
    for (int t : {0, 6, 8, 14}) EXPECT_EQ(EffectSqueeze::UsableType(t), t);
}

TEST_F(EffectSqueezeTest, APlugDrawsItsSectionsInTheWrittenOrder) {
    std::set<int> counts;
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        // The draws replayed from the same source: count, then per section its type, then speed.
        Random replay = engine.random;
        int last = plug->lastSelected;
        // The upper bound of a whole-number Range is left out, so this gives 5 to 7. It is the
        // index of the last section, hence 6 to 8 sections.
        const int partMax = replay.Range(5, 8);
        // All eight slots start at 0 because the whole vector is compared below, and the plug
        // keeps 0 in the slots it does not use.
        std::vector<int> types(8, 0);
        for (int i = 0; i <= partMax; ++i) {
            int t;
            // The first section makes no choice and so must not use up a draw here; the order of
            // the two conditions sees to that. For later sections 2 and 3 out of 0 to 3 mean a
            // neighbour, so half of them follow the section before.
            if (i > 0 && replay.Range(0, 4) >= 2) {
                int a = replay.Range(0, 2);
                int k = replay.Range(0, 3);
                t = EffectSqueeze::NeighbourType(last, a, k, 16);
            } else {
                t = replay.Range(0, 16);
            }
            types[i] = EffectSqueeze::UsableType(t);
            // The next step starts from the corrected type. If 15 was drawn, 14 is stored and the
            // neighbour is counted from 14.
            last = types[i];
        }
        const float speed = replay.Range(19.0f, 50.0f);

        plug->CreateBlackhead(kRow, "Pore03", "Blackhead");
        EXPECT_EQ(plug->partMax, partMax);
        EXPECT_EQ(plug->partTypes, types);
        EXPECT_EQ(plug->moveSpeed, speed);
        EXPECT_EQ(plug->lastSelected, last);
        EXPECT_EQ(plug->currentPart, types[0]);
        EXPECT_EQ(SpriteOf(Part(0))->sprite, plug->topSprites[types[0]]);
        for (int i = 1; i <= partMax; ++i)
            EXPECT_EQ(SpriteOf(Part(i))->sprite, plug->bodySprites[types[i]]);
        for (int t : plug->partTypes) EXPECT_TRUE(t != 7 && t != 15);
        counts.insert(partMax + 1);
    }
    // Sixty rounds leave next to no chance of missing one of the three counts.
    EXPECT_EQ(counts, (std::set<int>{6, 7, 8}));  // 6 to as many sections as there are parts
}

TEST_F(EffectSqueezeTest, AFlatheadPlugHasOneOrTwoSectionsAndASlowerSpeed) {
    std::set<int> counts;
    for (int round = 0; round < 40; ++round) {
        plug->CreateBlackhead(kRow, "Pore03", "Flathead");
        counts.insert(plug->partMax + 1);
        EXPECT_GE(plug->moveSpeed, 7.5f);
        EXPECT_LE(plug->moveSpeed, 20);
        // The plug was a longer blackhead before, so this also shows that its old types are wiped
        // from the slots past the new end.
        for (int i = plug->partMax + 1; i < 8; ++i) EXPECT_EQ(plug->partTypes[i], 0);
    }
    EXPECT_EQ(counts, (std::set<int>{1, 2}));
}

TEST_F(EffectSqueezeTest, ANewPlugShowsOnlyItsTipAtItsStartUnderTheSkin) {
    // A plug that has been out: sections hang on each other and some show everywhere.
    plug->StartBlackhead();
    // By now the first three sections have arrived and hang on the ones after them, so the new
    // plug has parents, places and mask settings to undo.
    Run([&] { return plug->partIndex == 3; });
    plug->CreateBlackhead(1, "Pore02", "Blackhead");
    EXPECT_FALSE(plug->canMove);
    EXPECT_EQ(plug->partIndex, 0);
    EXPECT_EQ(plug->phase, 0);
    EXPECT_EQ(plug->step, 0);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        // Sections past partMax have type 0, so they too wait at row 0 of the tables, hidden.
        int t = plug->partTypes[i];
        EXPECT_EQ(Part(i)->activeSelf(), i == 0);
        EXPECT_EQ(Part(i)->parent(), plug->object);
        EXPECT_TRUE(UnderSkin(i));
        EXPECT_NEAR(Part(i)->localPosition.x, plug->startPos[t].x, 1e-5f);
        EXPECT_NEAR(Part(i)->localPosition.y, plug->startPos[t].y, 1e-5f);
        EXPECT_NEAR(Part(i)->rotation(), plug->startRot[t], 1e-4f);
        if (i <= plug->partMax) {
            EXPECT_EQ(SpriteOf(Part(i))->sortingLayerName, "Pore02");
        }
    }
}

TEST_F(EffectSqueezeTest, PassingHalfWayStartsTheSecondHalfInTheSameFrameFromTheMidPoint) {
    plug->StartBlackhead();
    Run([&] { return plug->partIndex == 1; });
    const int c = plug->currentPart;
    EXPECT_EQ(c, plug->partTypes[1]);
    // Put the section just short of its mid point: one frame of 0.01 at speed 6 moves it by 0.06,
    // to 1.01.
    plug->phase = 0;
    plug->step = 0.95f;
    plug->currentMoveSpeed = 6;
    plug->lerpTarget = 0;  // no speed change to reason about
    EXPECT_TRUE(UnderSkin(0));
    plug->SqueezeBlackhead(0.01f);  // 0.95 + 0.06 passes half-way
    EXPECT_EQ(plug->phase, 1);
    // The 0.01 beyond the half is dropped, not carried over, so the section lies exactly on the
    // mid point.
    EXPECT_EQ(plug->step, 0);
    EXPECT_EQ(Part(1)->localPosition, plug->midPos[c]);
    EXPECT_EQ(Part(1)->localRotation, plug->midRot[c]);
    // The section before is clear of the skin now; the moving one is still under it.
    EXPECT_FALSE(UnderSkin(0));
    EXPECT_TRUE(UnderSkin(1));
    plug->SqueezeBlackhead(0.01f);
    // The second call moves by the same 0.06: SqueezeBlackhead itself leaves the speed as it is,
    // and Update is what changes it.
    EXPECT_NEAR(plug->step, 0.06f, 1e-6f);
    EXPECT_EQ(Part(1)->localPosition, Lerp(plug->midPos[c], Vec3{}, 0.06f));
}

TEST_F(EffectSqueezeTest, EachArrivalHangsWhatIsOutOnTheNextRisingSection) {
    plug->StartBlackhead();
    Run([&] { return plug->partIndex == 0 && plug->phase == 1 && plug->step > 0.5f; });
    // At speed 10 the next frame adds 0.1, so this one call is sure to bring the tip to its end.
    plug->step = 0.999f;
    plug->currentMoveSpeed = 10;
    plug->SqueezeBlackhead(0.01f);
    EXPECT_EQ(plug->partIndex, 1);
    EXPECT_EQ(plug->currentPart, plug->partTypes[1]);
    EXPECT_EQ(plug->phase, 0);
    EXPECT_EQ(plug->step, 0);
    EXPECT_TRUE(Part(1)->activeSelf());
    ASSERT_EQ(Part(0)->parent(), Part(1));
    // The tip arrived at the centre, upright, and stays there as it is handed over.
    EXPECT_NEAR(Distance(Part(0)->position(), plug->object->position()), 0, 1e-5f);
    EXPECT_NEAR(Part(0)->rotation(), plug->object->rotation(), 1e-4f);
    // It rides the rising section from then on.
    Vec3 held = Part(0)->localPosition;
    Vec3 before = Part(0)->position();
    plug->Update(0.01f);
    plug->Update(0.01f);
    EXPECT_NEAR(Distance(Part(0)->localPosition, held), 0, 1e-5f);
    EXPECT_GT(Part(0)->position().y, before.y);
}

TEST_F(EffectSqueezeTest, SpeedFollowsTheSqueezeCoastsAfterItAndCarriesToTheNextPlug) {
    plug->currentMoveSpeed = 0;
    plug->StartBlackhead();
    plug->Update(0.01f);
    EXPECT_EQ(plug->step, 0);  // a frame moves at the speed reached in the frame before
    // A hundredth of a second closes a tenth of the gap between the speed and its goal, here from
    // 0 towards moveSpeed.
    EXPECT_NEAR(plug->currentMoveSpeed, plug->moveSpeed * 0.1f, 1e-4f);
    plug->currentMoveSpeed = plug->moveSpeed;  // at full speed
    // Released, it slows by a tenth every hundredth of a second and covers about v x 0.1 more.
    plug->StopBlackhead();
    const float v = plug->currentMoveSpeed;
    plug->Update(0.01f);
    EXPECT_NEAR(plug->currentMoveSpeed, v * 0.9f, 1e-4f);
    // Progress is counted in halves so that it can be added up across sections: section 1 in its
    // second half at step 0.4 stands at 3.4.
    int halves = plug->partIndex * 2 + plug->phase;
    // Starting from minus the present step leaves out the way covered before the measurement; the
    // final step is added after the loop.
    float travelled = -plug->step;
    for (int i = 0; i < 300; ++i) {
        plug->Update(0.01f);
        int now = plug->partIndex * 2 + plug->phase;
        if (now != halves) travelled += now - halves;
        halves = now;
    }
    travelled += plug->step;
    // Each frame covers a hundredth of the speed, and the speed shrinks to nine tenths, so the sum
    // is 0.9v x 0.01 x 10. With v at 40 that is 3.6 halves. The tolerance of 0.4 makes room for
    // what is dropped whenever a half is passed.
    EXPECT_NEAR(travelled, v * 0.9f * 0.1f, 0.01f * v);
    EXPECT_TRUE(plug->canMove);

    // Popped at speed, the next plug on this object starts from that speed.
    WaitAtTheTop();
    plug->StartBlackhead();
    plug->currentMoveSpeed = 33;
    plug->Update(0.01f);
    ASSERT_FALSE(blackhead->isActive);
    const float atPop = plug->currentMoveSpeed;
    // Placing the blackhead again builds a new plug on the same object. The speed is not reset, so
    // the first frame already moves the tip.
    blackhead->PlaceBlackhead(kRow, "Pore03");
    EXPECT_EQ(plug->currentMoveSpeed, atPop);
    plug->StartBlackhead();
    plug->Update(0.01f);
    EXPECT_NEAR(plug->step, atPop * 0.01f, 1e-5f);
}

TEST_F(EffectSqueezeTest, ThePlugPopsOnlyWhileThePoreIsSqueezed) {
    WaitAtTheTop();
    for (int i = 0; i < 200; ++i) plug->Update(0.01f);
    EXPECT_TRUE(plug->canMove);
    EXPECT_GE(plug->step, 1);
    EXPECT_TRUE(blackhead->isActive);
    EXPECT_TRUE(Part(plug->partMax)->activeSelf());
    // The first frame squeezed again, however lightly, pops it.
    plug->lerpTarget = 0.001f;
    plug->Update(0.01f);
    EXPECT_FALSE(plug->canMove);
    EXPECT_FALSE(blackhead->isActive);
    EXPECT_TRUE(blackhead->holePopped->activeSelf());
    EXPECT_EQ(heard.tkzComplete, 1);
    // Its effect stays, showing nothing.
    EXPECT_TRUE(plug->object->activeSelf());
    for (SceneObject* part : plug->parts) EXPECT_FALSE(part->activeInHierarchy());
}

TEST_F(EffectSqueezeTest, TheThrownCopyKeepsEverySectionWhereTheLivePlugHadIt) {
    // The lean turns the whole plug, so a copy that took over local places without the effect's
    // own angle would fail the checks below.
    blackhead->attachment->localRotation = 12;  // a leaning pore
    WaitAtTheTop();
    // World places and angles are noted before the pop, which hides the live sections.
    std::vector<Vec3> at;
    std::vector<float> angle;
    for (int i = 0; i <= plug->partMax; ++i) {
        at.push_back(Part(i)->position());
        angle.push_back(Part(i)->rotation());
    }
    const Vec3 effectAt = plug->object->position();
    // The copy handed out next still lies as it landed after an earlier throw.
    ObjectPooler::Ring& copies = Ring("EffectSqueezeStatic");
    // The old angle has to be replaced when the copy is spawned, or its sections would be turned
    // about the opening.
    copies.items[copies.front]->SetRotation(140);
    plug->StartBlackhead();
    plug->Update(0.01f);

    EffectSqueezeStatic& copy = LastCopy();
    EXPECT_EQ(copy.object->position(), effectAt);
    EXPECT_EQ(copy.sortLayer, "Pore03");
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        SceneObject* section = copy.parts[i];
        ASSERT_EQ(section->activeSelf(), i <= plug->partMax);
        if (i > plug->partMax) continue;
        EXPECT_NEAR(Distance(section->position(), at[i]), 0, 1e-4f);
        // Two equal angles can differ by a full turn: 348 and -12 are 360 apart, and the remainder
        // makes that 0.
        EXPECT_NEAR(std::remainder(section->rotation() - angle[i], 360.0f), 0, 1e-3f);
        EXPECT_EQ(SpriteOf(section)->sprite, i == 0 ? plug->topSprites[plug->partTypes[0]]
                                                    : plug->bodySprites[plug->partTypes[i]]);
        EXPECT_EQ(SpriteOf(section)->sortingLayerName, "Pore03");
        EXPECT_EQ(section->layer(), PhysicsLayers::NameToLayer("Effect03"));
    }
    // Dirt of the plug's kind bursts from the opening.
    SceneObject* dirt = LastSpawned("DirtPop");
    EXPECT_EQ(dirt->position(), effectAt);
    auto* exploder = dirt->GetComponent<ObjectExploder>();
    EXPECT_EQ(SpriteOf(exploder->explodeObjects[0])->sprite, exploder->dirtSprites[2]);

    // It flies up and spins as one body.
    Vec3 span = copy.parts[plug->partMax]->position() - copy.parts[0]->position();
    Frames(20);
    EXPECT_GT(copy.object->position().y, effectAt.y + 1.5f);
    EXPECT_NE(copy.object->rotation(), 0);
    Vec3 now = copy.parts[plug->partMax]->position() - copy.parts[0]->position();
    EXPECT_NEAR(now.Length(), span.Length(), 1e-3f);
}

TEST_F(EffectSqueezeTest, TheCopyTurnsVacuumableOnlyWhenItTouchesTheVacuum) {
    struct Case {
        const char* tag;
        const char* layerAfter;
    };
    for (Case c : {Case{"Dirt", "Effect03"}, Case{"Vacuum", "VacuumableBody"}}) {
        SCOPED_TRACE(c.tag);
        // Both rounds use a spot away from the pore, and both triggers sit on the Vacuum layer, so
        // the tag alone decides the outcome.
        const Vec3 at{20, 20, 0};
        SceneObject* thrown =
            ObjectPooler::Instance->SpawnFromPool("EffectSqueezeStatic", at, kRow, 0, 0);
        auto* copy = thrown->GetComponent<EffectSqueezeStatic>();
        // Six sections stacked from 0 to 1.25 above the body, well within the box, which reaches 3
        // in each direction.
        for (int i = 0; i < 6; ++i) copy->Reset(i, {0, 0.25f * i, 0}, 0, plug->bodySprites[0]);
        SceneObject* trigger = engine.CreateObject("Trigger");
        trigger->tag = c.tag;
        trigger->SetLayer(PhysicsLayers::NameToLayer("Vacuum"));
        trigger->SetPosition(at);
        auto* box = trigger->AddComponent<BoxCollider2D>();
        box->isTrigger = true;
        box->size = {6, 6};
        Frames(3);
        const int layer = PhysicsLayers::NameToLayer(c.layerAfter);
        EXPECT_EQ(thrown->layer(), layer);
        for (SceneObject* section : copy->parts) EXPECT_EQ(section->layer(), layer);
        // Switched off so that it cannot touch the copy which the next round spawns at the same
        // place.
        trigger->SetActive(false);
    }
}

}  // namespace
}  // namespace sq

namespace sq {
namespace {

struct PlugBodyTest : EffectSqueezeTest {
    // The plug body under o (every plug and copy has one).
    static EffectSqueezeBody* BodyOf(SceneObject* o) {
        EffectSqueezeBody* body = nullptr;
        for (SceneObject* child : o->children())
            if (!body) body = child->GetComponent<EffectSqueezeBody>();
        return body;
    }
    static const Mesh& MeshOf(EffectSqueezeBody& b) {
        return b.object->GetComponent<MeshRenderer>()->mesh;
    }
    static bool Drawn(EffectSqueezeBody& b) {
        return b.object->GetComponent<MeshRenderer>()->enabled;
    }
};

// The plug is one mesh along its sections: nothing of it shows while it sits under the skin, the
// part risen through the opening shows (and nothing below the opening), its tip end lies on the
// tip, and the thrown copy shows the whole plug where its sections are.
TEST_F(PlugBodyTest, OneMeshFollowsThePlugFromTheOpeningUpAndTheThrownCopyWhole) {
    ASSERT_TRUE(BodyOf(plug->object));
    EffectSqueezeBody& body = *BodyOf(plug->object);
    body.Update(0);
    EXPECT_FALSE(Drawn(body));
    plug->StartBlackhead();
    Run([&] { return plug->partIndex == 2; });
    body.Update(0);
    ASSERT_TRUE(Drawn(body));
    const Mesh& mesh = MeshOf(body);
    float lowest = 1e9f;
    for (const Vec3& v : mesh.vertices) lowest = std::min(lowest, v.y);
    EXPECT_GE(lowest, body.cutY - body.baseWidth);
    Vec3 tipEnd = Part(0)->TransformPoint({0, body.halfLength, 0});
    Vec3 last =
        (mesh.vertices[mesh.vertices.size() - 1] + mesh.vertices[mesh.vertices.size() - 2]) * 0.5f;
    EXPECT_NEAR(Distance(body.object->TransformPoint(last), tipEnd), 0, 1e-3f);
    // Every section but the tip stays hidden: the mesh draws them.
    for (SceneObject* part : plug->parts) EXPECT_FALSE(SpriteOf(part)->enabled);

    plug->StopBlackhead();
    WaitAtTheTop();
    plug->StartBlackhead();
    plug->Update(0.01f);
    EffectSqueezeStatic& copy = LastCopy();
    ASSERT_TRUE(BodyOf(copy.object));
    EffectSqueezeBody& thrown = *BodyOf(copy.object);
    ASSERT_TRUE(Drawn(thrown));
    // Laid as it is thrown, not a frame later: each section's middle lies on the strip's spine.
    const Mesh& whole = MeshOf(thrown);
    for (int i = 0; i <= plug->partMax; ++i) {
        SCOPED_TRACE(i);
        Vec3 middle = copy.parts[i]->position();
        float nearest = 1e9f;
        for (size_t k = 0; k + 1 < whole.vertices.size(); k += 2) {
            Vec3 spine =
                thrown.object->TransformPoint((whole.vertices[k] + whole.vertices[k + 1]) * 0.5f);
            nearest = std::min(nearest, Distance(spine, middle));
        }
        EXPECT_LT(nearest, 1e-3f);
    }
}

}  // namespace
}  // namespace sq
