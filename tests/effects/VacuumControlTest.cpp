#include "core/BoxCollider2D.h"
#include "core/Camera.h"
#include "core/PhysicsLayers.h"
#include "core/Rigidbody2D.h"
#include "core/SpriteRenderer.h"
#include "effects/FlatheadFixture.h"
#include "effects/ObjectExploder.h"
#include "effects/Splatter.h"
#include "effects/VacObjKiller.h"

namespace sq {
namespace {

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_LT((a - b).Length(), 1e-4f) << a.x << " " << a.y << " vs " << b.x << " " << b.y;
}

struct VacuumControlTest : FlatheadFixture {
    SceneObject* Vac() { return vacuum->object; }
    void SetUp() override {
        FlatheadFixture::SetUp();
        UseVacuum();
    }
    // Docked on the flathead as its trigger would dock it, the vacuum still on its way.
    FlatheadControl& DockOn(FlatheadControl& f) {
        vacuum->OnTriggerEnter(*f.object);
        EXPECT_TRUE(vacuum->attached);
        return f;
    }
    Vec3 DockPoint(FlatheadControl& f) { return f.object->position() + Vec3(0, 1.32f, 0); }
};

TEST_F(VacuumControlTest, ANewPressClearsTheOffsetAfterThatFramesTargetWasSet) {
    vacuum->touchOffset = {1, 0.5f, 0};
    Down({0, -1});
    Frames(1);
    ExpectNear(vacuum->targetPosition, Vec3(1, -0.5f, 0));  // the old offset, this once
    EXPECT_EQ(vacuum->touchOffset, Vec3());
    Move({0.5f, -1.5f});
    Frames(1);
    ExpectNear(vacuum->targetPosition, Vec3(0.5f, -1.5f, 0));
    Vec3 before = Vac()->position();
    Frames(1);
    // Eased toward the target by dt x moveSpeed; the suction field goes along.
    ExpectNear(Vac()->position(), Lerp(before, vacuum->targetPosition, kDt * vacuum->moveSpeed));
    EXPECT_EQ(vacuum->vacuumForce->position(), Vac()->position());
}

TEST_F(VacuumControlTest, DockedItIgnoresTheFingerAndWhatEnters) {
    Down({-3, 0});
    Frames(1);
    FlatheadControl& f = DockOn(At(1, 2));
    ExpectNear(vacuum->targetPosition, DockPoint(f));
    Move({-3, 1});
    Frames(3);
    ExpectNear(vacuum->targetPosition, DockPoint(f));
    // Dirt and another flathead entering are ignored.
    SceneObject* dirt = ObjectPooler::Instance->poolDictionary.at("DirtPop")
                            .items[0]
                            ->GetComponent<ObjectExploder>()
                            ->explodeObjects[0];
    int layer = dirt->layer();
    vacuum->OnTriggerEnter(*dirt);
    EXPECT_EQ(dirt->layer(), layer);
    vacuum->OnTriggerEnter(*At(0, 0).object);
    EXPECT_EQ(vacuum->attachedObject.get(), f.object);
    // Not docked, dirt turns suckable.
    vacuum->attached = false;
    vacuum->OnTriggerEnter(*dirt);
    EXPECT_EQ(dirt->layer(), PhysicsLayers::NameToLayer("VacuumableBody"));
}

TEST_F(VacuumControlTest, ArrivalWithinATenthSnapsToTheDockAndPressesFully) {
    FlatheadControl& f = DockOn(At(1, 2));
    struct Case {
        float off;
        bool arrives;
    } cases[] = {{0.1001f, false}, {0.1f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.off);
        vacuum->moveSpeed = 0;  // held still, so only the check moves it
        Vac()->SetPosition(vacuum->targetPosition + Vec3(c.off, 0, 0));
        vacuum->Update(kDt);
        EXPECT_EQ(vacuum->sucking, c.arrives);
        EXPECT_EQ(f.leftPressure, c.arrives ? 1 : 0);
        EXPECT_EQ(f.rightPressure, c.arrives ? 1 : 0);
    }
    ExpectNear(Vac()->position(), DockPoint(f));
}

TEST_F(VacuumControlTest, TheSkinReddensGraduallyAndClearsAtOnceOnTheUndock) {
    FlatheadControl& f = DockOn(At(1, 2));
    Vac()->SetPosition(vacuum->targetPosition);
    vacuum->Update(kDt);
    ASSERT_TRUE(vacuum->sucking);
    Rgba one = vacuum->redness->color;
    EXPECT_NEAR(one.r, vacuum->rednessColor.r * kDt * 7.5f, 1e-5f);
    EXPECT_NEAR(one.a, vacuum->rednessColor.a * kDt * 7.5f, 1e-5f);
    for (int i = 0; i < 60; ++i) vacuum->Update(kDt);
    EXPECT_NEAR(vacuum->redness->color.a, vacuum->rednessColor.a, 1e-3f);
    Down({0, 0});
    Frames(1);
    vacuum->OnTriggerExit(*f.object);
    EXPECT_FALSE(vacuum->attached);
    EXPECT_FALSE(vacuum->sucking);
    EXPECT_EQ(vacuum->redness->color.a, 0);  // clear, at once
    EXPECT_EQ(vacuum->redness->color.r, 0);
    EXPECT_EQ(f.leftPressure, 0);
    // It stays where it is relative to the finger.
    Vec3 target = vacuum->targetPosition;
    Frames(1);
    ExpectNear(vacuum->targetPosition, target);
}

TEST_F(VacuumControlTest, ASecondFlatheadLeavingLosesItsPressureAndTheDockHolds) {
    FlatheadControl& f = DockOn(At(1, 2));
    FlatheadControl& other = At(0, 2);
    other.leftPressure = other.rightPressure = 1;
    vacuum->OnTriggerExit(*other.object);
    EXPECT_EQ(other.leftPressure, 0);
    EXPECT_EQ(other.rightPressure, 0);
    EXPECT_TRUE(vacuum->attached);
    EXPECT_EQ(vacuum->attachedObject.get(), f.object);
    // A done flathead keeps what it has.
    other.isActive = false;
    other.leftPressure = 0.5f;
    vacuum->OnTriggerExit(*other.object);
    EXPECT_EQ(other.leftPressure, 0.5f);
}

// A hidden vacuum hears no trigger leaving: put away docked, or still gliding in while the strip
// then catches its flathead, it must let go by itself and come out again free.
TEST_F(VacuumControlTest, PutAwayItLetsItsFlatheadGoAndComesOutFree) {
    struct Case {
        const char* name;
        int column;
        bool arrived;  // docked and sucking, or still on its way
    } cases[] = {{"docked", 1, true}, {"gliding in", 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlatheadControl& f = DockOn(At(c.column, 2));
        if (c.arrived) {
            Vac()->SetPosition(vacuum->targetPosition);
            Frames(1);
            ASSERT_TRUE(vacuum->sucking);
            ASSERT_EQ(f.leftPressure, 1);
        }
        Click("btnPoreStrip");
        if (!c.arrived) f.SelectedByPoreStrip();  // its collider goes off unheard
        EXPECT_FALSE(vacuum->attached);
        EXPECT_FALSE(vacuum->sucking);
        EXPECT_EQ(vacuum->redness->color.a, 0);
        EXPECT_FALSE(vacuum->vacuumForce->activeSelf());  // no suction from a tool put away
        Frames(120);
        EXPECT_TRUE(f.isActive);  // nothing popped with no tool in hand
        EXPECT_EQ(f.leftPressure + f.rightPressure, 0);
        UseVacuum();
        EXPECT_TRUE(vacuum->vacuumForce->activeSelf());
        Down({-2, 1.5f});
        Frames(2);
        EXPECT_FALSE(vacuum->attached);
        ExpectNear(vacuum->targetPosition, Vec3(-2, 1.5f, 0));
        Up();
        Frames(1);
    }
}

// A flathead removed while the vacuum is on it, with no leave reported, leaves it free: it
// neither docks on what is gone nor holds the dock, arriving or put away before the next frame.
TEST_F(VacuumControlTest, ItsFlatheadRemovedUnheardItLetsGo) {
    for (bool putAway : {false, true}) {
        SCOPED_TRACE(putAway ? "put away at once" : "arriving");
        FlatheadControl& f = DockOn(At(putAway ? 0 : 1, 2));
        Vac()->SetPosition(vacuum->targetPosition);  // it would dock on the next frame
        SceneObject* gone = f.object;
        std::erase(scene->flatheads, gone);
        engine.Remove(gone);
        if (putAway) {
            Click("btnPoreStrip");
            UseVacuum();
        } else {
            Frames(1);
        }
        EXPECT_FALSE(vacuum->attached);
        EXPECT_FALSE(vacuum->sucking);
        EXPECT_EQ(vacuum->redness->color.a, 0);
        Frames(1);
    }
}

// Let go anywhere, the whole vacuum comes back into the view, clear of the buttons at the top.
TEST_F(VacuumControlTest, LetGoItParksInView) {
    const Camera* camera = Camera::main();
    Vec3 topRight = camera->ScreenToWorldPoint(
        {static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight()), 0});
    Down({topRight.x - 0.05f, topRight.y - 0.05f});
    Frames(60);
    Up();
    Frames(120);
    Vec3 at = Vac()->position();
    EXPECT_LE(at.x + vacuum->halfWidth, topRight.x);
    EXPECT_LE(at.y + vacuum->reachAbove, topRight.y);
    EXPECT_GT(at.y - vacuum->reachBelow, camera->ScreenToWorldPoint({0, 0, 0}).y);
}

// Dirt that already lies on the skin is the suction's once the vacuum's mouth has made it
// vacuumable: landing no longer holds it where it lay.
TEST_F(VacuumControlTest, LandedDirtGoesWithTheSuctionOnceVacuumable) {
    SceneObject* burst = ObjectPooler::Instance->SpawnFromPool("DirtPop", {0, -3, 0}, 1, 0, 2);
    SceneObject* piece = burst->GetComponent<ObjectExploder>()->explodeObjects[0];
    auto* splatter = piece->GetComponent<Splatter>();
    for (int i = 0; i < 180 && splatter->state != Splatter::State::Landed; ++i) Frames(1);
    ASSERT_EQ(splatter->state, Splatter::State::Landed);
    piece->SetLayer(PhysicsLayers::NameToLayer("VacuumableBody"));  // as the mouth does
    auto* body = piece->GetComponent<Rigidbody2D>();
    body->SetVelocity({0, -3});  // the suction's pull, down toward a nozzle below it
    Frames(3);                   // a few physics steps
    EXPECT_LT(body->velocity().y, -2);
}

TEST_F(VacuumControlTest, TheSinkPutsAwayWhatTouchesItUntilThePoolHandsItOutAgain) {
    SceneObject* burst = ObjectPooler::Instance->SpawnFromPool("DirtPop", {0, -6, 0}, 3, 0, 2);
    SceneObject* piece = burst->GetComponent<ObjectExploder>()->explodeObjects[0];
    engine.Find("Sink")->GetComponent<VacObjKiller>()->OnCollisionEnter(*piece);
    EXPECT_FALSE(piece->activeSelf());
    Frames(30);  // put away, it neither moves nor reports
    EXPECT_FALSE(piece->activeSelf());
    for (int i = 0; i < 6; ++i)
        ObjectPooler::Instance->SpawnFromPool("DirtPop", {0, -6, 0}, 3, 0, 2);
    EXPECT_TRUE(piece->activeSelf());
}

}  // namespace
}  // namespace sq
