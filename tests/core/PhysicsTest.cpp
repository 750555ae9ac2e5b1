/*
 * Runs a real Engine one fixed step at a time and checks what bodies, colliders, triggers, casts
 * and fields did to the scene. Each fixture test builds objects through the helpers, advances
 * time, then compares positions, velocities, query results or the shared log of contact reports.
 * The layer table is global state, so it is set afresh before each test, and layers are looked up
 * by name after that. Log and query checks compare whole ordered lists in most places, so a change
 * in the order of reports or results fails them as surely as a missing entry.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/BoxCollider2D.h"
#include "core/CircleCollider2D.h"
#include "core/Engine.h"
#include "core/Physics.h"
#include "core/PhysicsLayers.h"
#include "core/PointField2D.h"
#include "core/Rigidbody2D.h"

namespace sq {
namespace {

// Writes every contact report it gets as "self event other".
struct Recorder : Component {
    // Borrowed from the fixture; every recorder in a test writes to the same list, which is what
    // makes the order between objects visible.
    std::vector<std::string>* log;
    explicit Recorder(std::vector<std::string>* l) : log(l) {}
    void OnTriggerEnter(SceneObject& o) override { Write("enter", o); }
    void OnTriggerExit(SceneObject& o) override { Write("exit", o); }
    // The end of a solid contact has no handler here, so a body leaving the ground adds nothing to
    // the log.
    void OnCollisionEnter(SceneObject& o) override { Write("hit", o); }
    void Write(const char* what, SceneObject& o) {
        // The listener's name comes first. Names are copied into the entry, so it stays readable
        // after either object is removed.
        log->push_back(object->name + " " + what + " " + o.name);
    }
};

// An unknown name gives -1, so a misspelt layer shows up as a wrong result and not as an error
// here.
int L(const char* name) {
    return PhysicsLayers::NameToLayer(name);
}

// A project table like the game's: Default meets all; the rest meet only the pairs named.
void SetTestLayers() {
    PhysicsLayers::Set({"Default", "Pore", "Effect01", "Effect02", "Effect03", "Effect04",
                        "VacuumableBody", "Flathead", "Vacuum", "Ground"});
    // Starting at 1 leaves Default's row alone. Starting b at a visits each pair once, since a
    // setting holds both ways, and includes the pair of a layer with itself: Pore does not meet
    // Pore, while Effect01 meets itself again through the list below.
    for (int a = 1; a < PhysicsLayers::kCount; ++a)
        for (int b = a; b < PhysicsLayers::kCount; ++b) PhysicsLayers::SetCollision(a, b, false);
    const char* pairs[][2] = {{"Effect01", "Effect01"},
                              {"Effect01", "Ground"},
                              {"Effect02", "Ground"},
                              {"VacuumableBody", "Vacuum"},
                              {"Flathead", "Vacuum"}};
    for (auto& p : pairs) PhysicsLayers::SetCollision(L(p[0]), L(p[1]), true);
}

struct PhysicsTest : ::testing::Test {
    std::vector<std::string> log;  // outlives the engine, whose teardown still reports leaves
    Engine engine{1};

    // Tests change the matrix while they run; setting it again here keeps one test's change from
    // reaching the next.
    void SetUp() override { SetTestLayers(); }
    // Result buffer shared by the queries. Each query replaces what it held, so read it before
    // making another one.
    std::vector<Collider2D*> hits;

    SceneObject* Make(const std::string& name, Vec2 pos, const char* layer = "Default",
                      SceneObject* parent = nullptr) {
        SceneObject* o = engine.CreateObject(name, parent);
        // The position is in world space, so it has to be set after the parent is known: a child
        // made at (2, 1) under a parent at (2, 0) stands at (2, 1), not (4, 1).
        o->SetPosition(pos);
        o->SetLayer(L(layer));
        o->AddComponent<Recorder>(&log);
        return o;
    }
    BoxCollider2D* Box(SceneObject* o, Vec2 size, bool trigger = false) {
        auto* b = o->AddComponent<BoxCollider2D>();
        // Full width and height, not half: a box of height 1 centred at y = -1 has its top at
        // -0.5.
        b->size = size;
        b->isTrigger = trigger;
        return b;
    }
    CircleCollider2D* Circle(SceneObject* o, float radius, bool trigger = false) {
        auto* c = o->AddComponent<CircleCollider2D>();
        c->radius = radius;
        c->isTrigger = trigger;
        return c;
    }
    Rigidbody2D* Body(SceneObject* o, BodyType type = BodyType::Dynamic, float gravity = 1) {
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->bodyType = type;
        rb->gravityScale = gravity;
        return rb;
    }
    // A step is 0.02 s, so 50 steps make one second; the expected numbers in the tests rest on
    // that. Each frame is given exactly one step's time.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(Engine::kFixedStep, false);
    }
    std::vector<std::string> Names(const std::vector<Collider2D*>& cs) const {
        std::vector<std::string> names;
        names.reserve(cs.size());
        // Reads through each collider to its object, so call it before anything found is removed.
        for (Collider2D* c : cs) names.push_back(c->object->name);
        return names;
    }
    // The mask has one bit per layer; ~0 asks for all of them.
    std::vector<std::string> Overlap(Vec2 p, float r, int mask) {
        engine.physics().OverlapCircleAll(p, r, mask, hits);
        return Names(hits);
    }
};

TEST(PhysicsLayersTest, NamesMasksAndMatrix) {
    SetTestLayers();
    EXPECT_EQ(L("Default"), 0);
    for (const char* name : {"Pore", "Effect01", "Effect04", "VacuumableBody"}) {
        int layer = L(name);
        ASSERT_GE(layer, 0) << name;
        EXPECT_EQ(PhysicsLayers::LayerToName(layer), name);
    }
    EXPECT_EQ(L("Effect05"), -1);
    EXPECT_EQ(L(""), -1);
    EXPECT_EQ(PhysicsLayers::LayerToName(-1), "");
    EXPECT_EQ(PhysicsLayers::GetMask({"Pore"}), 1 << L("Pore"));
    // A name not in the table adds no bit, and the known names around it still count.
    EXPECT_EQ(PhysicsLayers::GetMask({"Pore", "Effect05", "Effect01"}),
              (1 << L("Pore")) | (1 << L("Effect01")));

    int a = L("Effect01"), b = L("Effect02");
    EXPECT_FALSE(PhysicsLayers::GetCollision(a, b));  // rows keep apart
    // The revision rises by one for each of the two changes below, even though the second puts the
    // matrix back as it was. That lets a reader of the table notice a change by comparing numbers.
    uint32_t rev = PhysicsLayers::revision();
    PhysicsLayers::SetCollision(a, b, true);
    EXPECT_TRUE(PhysicsLayers::GetCollision(b, a));
    EXPECT_NE(PhysicsLayers::CollisionMask(b) & (1 << a), 0);
    PhysicsLayers::SetCollision(a, b, false);
    EXPECT_FALSE(PhysicsLayers::GetCollision(b, a));
    EXPECT_EQ(PhysicsLayers::revision(), rev + 2);
    // -1 is what an unknown name gives; it meets nothing and has an empty mask, so it can be asked
    // about without a check first.
    EXPECT_FALSE(PhysicsLayers::GetCollision(-1, a));
    EXPECT_EQ(PhysicsLayers::CollisionMask(-1), 0);
}

TEST_F(PhysicsTest, DynamicBodyFallsSpinsAndMovesItsObject) {
    SceneObject* o = Make("ball", {0, 0});
    Circle(o, 0.1f);
    Rigidbody2D* rb = Body(o);
    // Without drag the spin stays at 90 degrees a second, so one second turns the object by 90
    // degrees.
    rb->angularDrag = 0;
    rb->SetAngularVelocity(90);  // before the body is in the world
    Steps(50);
    // Semi-implicit Euler: y after n steps is -g dt^2 n (n + 1) / 2.
    EXPECT_NEAR(o->position().y, -9.81f * 0.02f * 0.02f * 50 * 51 / 2, 1e-3f);
    EXPECT_NEAR(rb->velocity().y, -9.81f, 1e-3f);
    EXPECT_NEAR(o->rotation(), 90, 1e-2f);
    EXPECT_NEAR(rb->angularVelocity(), 90, 1e-3f);

    // Game code moving the object moves the body.
    o->SetPosition({5, 5, 0});
    rb->gravityScale = 0;
    // Replaces the speed of about -9.81 left from the fall; with gravity off as well, y has to
    // stay at 5 while x goes from 5 to 6 in a second.
    rb->SetVelocity({1, 0});
    Steps(50);
    EXPECT_NEAR(o->position().x, 6, 1e-3f);
    EXPECT_NEAR(o->position().y, 5, 1e-3f);
}

TEST_F(PhysicsTest, StaticAndKinematicBodiesFollowTheirObjectAndItsParent) {
    SceneObject* parent = engine.CreateObject("parent");
    SceneObject* still = Make("still", {0, 0}, "Default", parent);
    Box(still, {1, 1});
    Body(still, BodyType::Static);
    SceneObject* kin = Make("kin", {3, 0}, "Default", parent);
    Box(kin, {1, 1});
    Body(kin, BodyType::Kinematic);
    SceneObject* loose = Make("loose", {10, 0});
    Box(loose, {1, 1});  // no body: a static collider of its own
    Steps(1);
    EXPECT_EQ(Overlap({0, 0}, 0.1f, ~0), std::vector<std::string>{"still"});

    // Only the parent is changed, so the children's bodies have to follow a move made further up
    // the tree.
    parent->localPosition = {0, 20, 0};
    parent->localRotation = 90;  // kin's local (3, 0) is now world (0, 23)
    loose->SetPosition({-10, 0, 0});
    Steps(1);
    EXPECT_TRUE(Overlap({0, 0}, 0.1f, ~0).empty());
    EXPECT_EQ(Overlap({0, 20}, 0.1f, ~0), std::vector<std::string>{"still"});
    EXPECT_EQ(Overlap({0, 23}, 0.1f, ~0), std::vector<std::string>{"kin"});
    EXPECT_EQ(Overlap({-10, 0}, 0.1f, ~0), std::vector<std::string>{"loose"});
    // Compared exactly, as a static body must not drift even by a rounding error.
    EXPECT_EQ(still->position().y, 20);  // untouched by gravity

    // A kinematic body moves its object by its velocity.
    kin->GetComponent<Rigidbody2D>()->SetVelocity({1, 0});
    // The velocity is in world axes: although the parent is turned a quarter, one second at (1, 0)
    // takes kin from (0, 23) to (1, 23), not upwards.
    Steps(50);
    EXPECT_NEAR(kin->position().x, 1, 1e-3f);
    EXPECT_NEAR(kin->position().y, 23, 1e-3f);
}

TEST_F(PhysicsTest, CollidersOnChildrenArePartsOfTheNearestBodyAbove) {
    SceneObject* root = Make("root", {0, 0});
    Rigidbody2D* rb = Body(root, BodyType::Dynamic, 0);
    SceneObject* mid = Make("mid", {2, 0}, "Default", root);
    // mid has no body, so the search for leaf's body has to pass over it to reach root.
    SceneObject* leaf = Make("leaf", {2, 1}, "Default", mid);
    BoxCollider2D* part = Box(leaf, {0.5f, 0.5f});
    SceneObject* inner = Make("inner", {0, -2}, "Default", root);
    Rigidbody2D* innerRb = Body(inner, BodyType::Dynamic, 0);
    // Its nearest body is inner, which ends the search there even though root, further up, has a
    // body too.
    Collider2D* innerPart = Circle(Make("innerPart", {0, 0}, "Default", inner), 0.2f);
    rb->SetVelocity({0, 1});
    Steps(1);
    EXPECT_EQ(part->attachedRigidbody(), rb);
    EXPECT_EQ(innerPart->attachedRigidbody(), innerRb);

    // The part rides with the body; a moved part changes the body's shape.
    Steps(49);
    // One step before and 49 here make a second at speed 1, so leaf rises from y = 1 to 2.
    EXPECT_NEAR(leaf->position().y, 2, 1e-3f);
    EXPECT_EQ(Overlap({2, 2}, 0.1f, ~0), std::vector<std::string>{"leaf"});
    // Relative to mid, which has risen to (2, 1): leaf lands at (-2, 1), and the next step carries
    // it to 1.02.
    leaf->localPosition = {-4, 0, 0};
    Steps(1);
    EXPECT_EQ(Overlap({-2, 1.02f}, 0.1f, ~0), std::vector<std::string>{"leaf"});
    EXPECT_TRUE(Overlap({2, 2.02f}, 0.1f, ~0).empty());
}

TEST_F(PhysicsTest, SolidContactStopsAFallAndReportsTheBodyOnce) {
    SceneObject* ground = Make("ground", {0, -1}, "Ground");
    Box(ground, {10, 1});
    SceneObject* ball = Make("ball", {0, 0}, "Effect01");
    // The collider sits on a child and the body on the parent, so the report has to name the
    // body's object to the ground yet reach both objects of the ball.
    Circle(Make("ballPart", {0, 0}, "Effect01", ball), 0.25f);
    Body(ball);
    Steps(60);
    // The ground's top is at -1 + 0.5 = -0.5, and a radius of 0.25 puts the resting centre at
    // -0.25. The margin allows for how closely the solver settles.
    EXPECT_NEAR(ball->position().y, -0.25f, 0.02f);
    // The ball's part and its root hear of the ground; the ground hears of the ball's body.
    EXPECT_EQ(log, (std::vector<std::string>{"ground hit ball", "ballPart hit ground",
                                             "ball hit ground"}));

    // Its layer changes: the same ground no longer holds it.
    log.clear();
    ball->SetLayer(L("Pore"));
    ball->FindChild("ballPart")->SetLayer(L("Pore"));
    Steps(30);
    // 30 steps of free fall cover 9.81 * 0.02 * 0.02 * 30 * 31 / 2 = 1.82, from -0.25 to about
    // -2.07. The ground's underside is at -1.5, so the ball has gone right through.
    EXPECT_LT(ball->position().y, -1.5f);
    EXPECT_TRUE(log.empty());
}

TEST_F(PhysicsTest, MatrixChangeRefiltersExistingColliders) {
    Box(Make("ground", {0, -1}, "Effect02"), {10, 1});
    SceneObject* ball = Make("ball", {0, 0}, "Effect01");
    Circle(ball, 0.25f);
    Body(ball);
    Steps(30);
    EXPECT_LT(ball->position().y, -1.5f);  // rows do not meet

    ball->SetPosition({0, 0, 0});
    // Clears the speed of about -5.9 gained in the fall, so the second drop starts from rest like
    // the first.
    ball->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
    // Neither collider is touched after this, so the new rule has to reach shapes that are already
    // in the world.
    PhysicsLayers::SetCollision(L("Effect01"), L("Effect02"), true);
    Steps(60);
    PhysicsLayers::SetCollision(L("Effect01"), L("Effect02"), false);
    EXPECT_NEAR(ball->position().y, -0.25f, 0.02f);
}

// A trigger without a body sweeps over a collider without one, as the vacuum does over a pore;
// each way of parting reports one leave to the side that is still there.
TEST_F(PhysicsTest, TriggerEnterAndLeave) {
    struct Case {
        const char* name;
        // Does one kind of parting to the pore; the vacuum is left as it is in every case.
        std::function<void(PhysicsTest&, SceneObject* pore, Collider2D* c)> part;
        std::vector<std::string> expected;
    };
    // With both objects still active, each hears that the other has left, in the same order as
    // they heard the enter.
    const std::vector<std::string> both{"vacuum exit pore", "pore exit vacuum"};
    // An object that is switched off or removed, itself or through its parent, hears nothing more;
    // the other side must still be told.
    const std::vector<std::string> vacuumOnly{"vacuum exit pore"};
    std::vector<Case> cases{
        {"collider off", [](PhysicsTest&, SceneObject*, Collider2D* c) { c->enabled = false; },
         both},
        {"object off", [](PhysicsTest&, SceneObject* o, Collider2D*) { o->SetActive(false); },
         vacuumOnly},
        {"parent off",
         [](PhysicsTest&, SceneObject* o, Collider2D*) { o->parent()->SetActive(false); },
         vacuumOnly},
        {"removed", [](PhysicsTest& t, SceneObject* o, Collider2D*) { t.engine.Remove(o); },
         vacuumOnly},
        {"moved away",
         [](PhysicsTest&, SceneObject* o, Collider2D*) {
             o->SetPosition({50, 0, 0});
         },
         both},
        {"layer apart", [](PhysicsTest&, SceneObject* o, Collider2D*) { o->SetLayer(L("Pore")); },
         both},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Also drops what the clean-up of the previous case reported.
        log.clear();
        // Starts well apart, spanning x from -5.5 to -4.5 while the pore ends at -0.3, so the
        // enter comes from the move and not from creation.
        SceneObject* vacuum = Make("vacuum", {-5, 0}, "Vacuum");
        Box(vacuum, {1, 1}, true);
        SceneObject* holder = engine.CreateObject("holder");
        SceneObject* pore = Make("pore", {0, 0}, "Flathead", holder);
        Collider2D* c = Circle(pore, 0.3f);
        Steps(1);
        EXPECT_TRUE(log.empty());
        vacuum->SetPosition({0.5f, 0, 0});
        Steps(1);
        EXPECT_EQ(log, (std::vector<std::string>{"vacuum enter pore", "pore enter vacuum"}));
        log.clear();
        Steps(3);
        EXPECT_TRUE(log.empty());  // staying inside reports nothing

        k.part(*this, pore, c);
        Steps(1);  // a removal reports at the end of the frame that asked for it
        EXPECT_EQ(log, k.expected);
        log.clear();
        // Two quiet steps show that the leave was reported once and not again for as long as the
        // pair is apart.
        Steps(2);
        EXPECT_TRUE(log.empty());
        engine.Remove(vacuum);
        // Takes the pore along as its child. The step after it lets the removals happen, so the
        // next case does not meet this pair.
        engine.Remove(holder);
        Steps(1);
    }
}

TEST_F(PhysicsTest, SwitchedOnAgainEntersAgainAndTriggersMeetTriggers) {
    SceneObject* a = Make("a", {0, 0});
    Collider2D* ca = Box(a, {1, 1}, true);
    SceneObject* b = Make("b", {0.5f, 0});
    Circle(b, 0.3f, true);
    Steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a enter b", "b enter a"}));
    log.clear();
    // The log is not cleared between the two switches, so the check below also proves that the
    // exit comes before the new enter.
    ca->enabled = false;
    Steps(1);
    ca->enabled = true;
    Steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a exit b", "b exit a", "a enter b", "b enter a"}));
}

TEST_F(PhysicsTest, ReportsAreHandedOutAfterTheStepAndMayChangeTheWorld) {
    // A sink that switches off what touches it, from inside its report.
    struct Sink : Component {
        void OnTriggerEnter(SceneObject& other) override { other.SetActive(false); }
    };
    SceneObject* sink = Make("sink", {0, 0}, "Vacuum");
    Box(sink, {4, 4}, true);
    // Added after the recorder, on the same object, so one report reaches two components and the
    // second changes the world.
    sink->AddComponent<Sink>();
    for (float x : {-1.0f, 1.0f}) {
        SceneObject* dirt = Make("dirt", {x, 0}, "VacuumableBody");
        Circle(dirt, 0.2f);
        Body(dirt, BodyType::Dynamic, 0);
    }
    Steps(1);
    // Both enters arrive although the first one already switched an object off. The dirt has a
    // recorder too, but is inactive by its own turn and writes nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"sink enter dirt", "sink enter dirt"}));
    log.clear();
    Steps(1);
    // Switching off inside a report is noticed by the following step, which tells the sink of both
    // leaves.
    EXPECT_EQ(log, (std::vector<std::string>{"sink exit dirt", "sink exit dirt"}));
}

TEST_F(PhysicsTest, OverlapCircleHonoursMasksShapesAndSwitches) {
    Box(Make("pore1", {0, 0}, "Pore"), {1, 1});
    Box(Make("effect", {0.2f, 0}, "Effect01"), {1, 1});
    SceneObject* p2 = Make("pore2", {0.6f, 0}, "Pore");
    Circle(p2, 0.2f, true);  // triggers are found too
    SceneObject* diamond = Make("diamond", {2, 0}, "Pore");
    diamond->localRotation = 45;  // its box reaches 1.41 left of centre, its AABB 1.41 too,
    Box(diamond, {1, 1});         // but the corner is a point: only the tip is in
    SceneObject* off = Make("off", {0, 0}, "Pore");
    // This one and gone lie in the middle of the circle on a wanted layer, so just the collider's
    // switch and the object's switch keep them out.
    Box(off, {1, 1})->enabled = false;
    SceneObject* gone = Make("gone", {0, 0}, "Pore");
    Box(gone, {1, 1});
    gone->SetActive(false);

    int pore = PhysicsLayers::GetMask({"Pore"});
    // No step has run yet: a query has to find colliders made since the last one. pore2's edge at
    // 0.6 - 0.2 = 0.4 lies within the radius of 0.5.
    EXPECT_EQ(Overlap({0, 0}, 0.5f, pore), (std::vector<std::string>{"pore1", "pore2"}));
    EXPECT_EQ(Overlap({0, 0}, 0.5f, pore | PhysicsLayers::GetMask({"Effect01"})),
              (std::vector<std::string>{"pore1", "effect", "pore2"}));
    EXPECT_TRUE(Overlap({0, 0}, 0.5f, PhysicsLayers::GetMask({"Effect02"})).empty());
    EXPECT_TRUE(Overlap({0, 0}, 0.5f, 0).empty());
    // The AABB of the diamond (x from 1.29) holds the point (1.0, 0.6) +- 0.3; the shape does not.
    EXPECT_TRUE(Overlap({1.0f, 0.6f}, 0.3f, pore).empty());
    // The circle reaches x = 1.35, just past the tip at 1.29.
    EXPECT_EQ(Overlap({1.1f, 0}, 0.25f, pore), std::vector<std::string>{"diamond"});
    // Placed and switched this frame: queries see the scene as it is now.
    p2->SetPosition({30, 0, 0});
    EXPECT_EQ(Overlap({0, 0}, 0.5f, pore), std::vector<std::string>{"pore1"});
    off->GetComponent<BoxCollider2D>()->enabled = true;
    EXPECT_EQ(Overlap({0, 0}, 0.5f, pore), (std::vector<std::string>{"pore1", "off"}));
}

TEST_F(PhysicsTest, BoxCastFindsWhatTheBoxTouches) {
    Box(Make("a", {0, 0}, "Flathead"), {0.5f, 0.5f});
    Circle(Make("b", {1.5f, 0}, "Flathead"), 0.25f);
    Box(Make("other", {0, 0}, "Pore"), {0.5f, 0.5f});
    // Made before belowNear though it is further away, so the last check cannot pass by order of
    // creation.
    Box(Make("below", {0, -5}, "Flathead"), {0.5f, 0.5f});
    Box(Make("belowNear", {0, -3}, "Flathead"), {0.5f, 0.5f});
    int mask = PhysicsLayers::GetMask({"Flathead"});
    Physics& ph = engine.physics();
    // 1.75 x 2.25 around (0.5, 0) reaches x = 1.375, past b's left edge at 1.25.
    ph.BoxCastAll({0.5f, 0}, {1.75f, 2.25f}, 0, {0, -1}, 0, mask, hits);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"a", "b"}));
    // Half the width is 0.875, so the right edge is at 1.175, short of b at 1.25. With a distance
    // of 0 the box is tested where it stands.
    ph.BoxCastAll({0.3f, 0}, {1.75f, 2.25f}, 0, {0, -1}, 0, mask, hits);
    EXPECT_EQ(Names(hits), std::vector<std::string>{"a"});
    // Turned a quarter, the same box is 2.25 wide and reaches b.
    ph.BoxCastAll({0.3f, 0}, {1.75f, 2.25f}, 90, {0, -1}, 0, mask, hits);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"a", "b"}));
    // Over a distance: nearest first.
    ph.BoxCastAll({0, 0}, {0.5f, 0.5f}, 0, {0, -1}, 6, mask, hits);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"a", "belowNear", "below"}));
}

TEST_F(PhysicsTest, PointFieldPullsBodiesOnItsLayersOnly) {
    SceneObject* nozzle = engine.CreateObject("nozzle");
    nozzle->SetPosition({0, 5, 0});
    auto* field = nozzle->AddComponent<PointField2D>();
    field->layerMask = PhysicsLayers::GetMask({"VacuumableBody"});
    // The three objects part the conditions: dirt is 2 away on a pulled layer, other is 2 away on
    // the wrong layer, and far is 4 away on the right one.
    field->radius = 3;
    field->force = 20;
    field->drag = 0;
    SceneObject* dirt = Make("dirt", {2, 5}, "VacuumableBody");
    Circle(dirt, 0.1f);
    Rigidbody2D* pulled = Body(dirt, BodyType::Dynamic, 0);
    SceneObject* other = Make("other", {-2, 5}, "Effect01");
    Circle(other, 0.1f);
    Rigidbody2D* left = Body(other, BodyType::Dynamic, 0);
    SceneObject* far = Make("far", {0, 9}, "VacuumableBody");
    Circle(far, 0.1f);
    Rigidbody2D* farRb = Body(far, BodyType::Dynamic, 0);
    pulled->mass = 5;  // the pull is an acceleration, the same for any mass

    Steps(10);
    // 10 steps are 0.2 s, and 20 * 0.2 = 4 towards the nozzle. The dirt moves just 0.44 in that
    // time, so it stays on the same side and the pull keeps its direction.
    EXPECT_NEAR(pulled->velocity().x, -20 * 0.2f, 1e-3f);
    EXPECT_NEAR(pulled->velocity().y, 0, 1e-4f);
    EXPECT_EQ(left->velocity(), Vec2(0, 0));
    EXPECT_EQ(farRb->velocity(), Vec2(0, 0));
    // Switched off, it pulls no more.
    field->enabled = false;
    Vec2 v = pulled->velocity();
    Steps(2);
    // With no gravity and no field nothing acts on the body, so the speed has to be exactly the
    // same.
    EXPECT_EQ(pulled->velocity(), v);
}

TEST_F(PhysicsTest, MassSharesMomentumInACollision) {
    SceneObject* light = Make("light", {0, 0});
    Box(light, {0.5f, 0.5f});
    Rigidbody2D* a = Body(light, BodyType::Dynamic, 0);
    SceneObject* heavy = Make("heavy", {1, 0});
    Box(heavy, {0.5f, 0.5f});
    Rigidbody2D* b = Body(heavy, BodyType::Dynamic, 0);
    a->mass = 1;
    b->mass = 3;
    a->SetVelocity({2, 0});
    // The gap of 0.5 closes after 0.25 s at speed 2, which leaves most of the second for the
    // contact to settle.
    Steps(50);
    // No bounce: both end at the shared speed of 2 / 4.
    EXPECT_NEAR(a->velocity().x, 0.5f, 0.02f);
    EXPECT_NEAR(b->velocity().x, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, SceneLoadBringsANewWorldAndSurvivorsRejoinIt) {
    SceneObject* keep = nullptr;
    // The builder runs when the scene is loaded, so keep is null until then; it is captured by
    // reference to hand the object out.
    engine.RegisterScene("A", [this, &keep](Engine& e) {
        keep = Make("keep", {0, 0});
        Circle(keep, 0.2f);
        Body(keep, BodyType::Dynamic, 0)->SetVelocity({1, 0});
        e.SurviveLoads(keep);
        // A trigger on the same spot, so keep is inside it from the first step and is not pushed
        // off its course.
        Box(Make("levelWall", {0, 0}), {1, 1}, true);
    });
    engine.RegisterScene("B", [this](Engine&) { Box(Make("wallB", {3, 0}), {1, 1}); });
    engine.LoadScene("A");
    Steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"keep enter levelWall", "levelWall enter keep"}));
    engine.LoadScene("B");
    Steps(1);  // the wall goes with its scene
    // The survivor must hear the leave even though the wall and the world they met in are both
    // gone.
    EXPECT_EQ(log.back(), "keep exit levelWall");
    Steps(50);
    EXPECT_EQ(Overlap({3, 0}, 0.1f, ~0), std::vector<std::string>{"wallB"});
    ASSERT_NE(keep, nullptr);
    // The speed is carried into the new world. keep gets to about x = 1, well short of wallB's
    // edge at 2.5, so no contact could have changed it.
    EXPECT_NEAR(keep->GetComponent<Rigidbody2D>()->velocity().x, 1, 1e-4f);
}

}  // namespace
}  // namespace sq
