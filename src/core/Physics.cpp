/*
 * Keeps a Box2D world in line with the scene's bodies, colliders and fields, and turns overlaps
 * and new contacts into component callbacks. Sync compares each component with what was last built
 * and touches Box2D where they differ; a step then applies fields, runs the solver, writes poses
 * back and compares trigger overlaps with those of the step before. Queries run Sync as well, so
 * they see changes made since the last step. Reports gather in pending_ until DispatchContacts
 * hands them out, except that removing a collider delivers its own at once. The lists and Box2D's
 * user data hold plain pointers, so a component has to be removed here before it dies.
 */
#include "core/Physics.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>

#include "core/BoxCollider2D.h"
#include "core/CircleCollider2D.h"
#include "core/Engine.h"
#include "core/PhysicsLayers.h"
#include "core/PointField2D.h"
#include "core/Rigidbody2D.h"

namespace sq {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Box2D cannot build a polygon without area; a box scaled to nothing keeps a sliver.
constexpr float kMinHalfExtent = 0.001f;

b2BodyType ToB2(BodyType t) {
    switch (t) {
        case BodyType::Dynamic:
            return b2_dynamicBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
    }
    // Reached only by a value outside the enum.
    return b2_staticBody;
}

// Layer 3 gives 8. A layer out of range gives 0, which matches no mask, so such a collider neither
// collides nor turns up in queries.
uint16_t LayerBit(int layer) {
    return layer >= 0 && layer < PhysicsLayers::kCount ? static_cast<uint16_t>(1u << layer) : 0;
}

// Triggers make no Box2D contacts: their overlaps are found by the engine, which also covers
// pairs of bodies that are not dynamic.
b2Filter FilterFor(int layer, bool trigger) {
    b2Filter f;
    f.categoryBits = LayerBit(layer);
    // Box2D asks both sides' masks, so a zero on the trigger's side is enough to prevent the
    // contact.
    f.maskBits = trigger ? 0 : PhysicsLayers::CollisionMask(layer);
    return f;
}

// Build stores the collider in each fixture it makes.
Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

// The nearest body on the object itself or up its chain of parents, or null when there is none.
Rigidbody2D* FindBody(const SceneObject& o) {
    for (const SceneObject* p = &o; p; p = p->parent())
        if (Rigidbody2D* rb = p->GetComponent<Rigidbody2D>()) return rb;
    return nullptr;
}

// Most bodies are roots, whose world pose is their local one: no walk up the chain for them.
struct Pose {
    Vec2 p;
    float r;
};
Pose WorldPose(const SceneObject& o) {
    if (!o.parent()) return {o.localPosition.xy(), o.localRotation};
    return {o.position().xy(), o.rotation()};
}
Vec3 WorldScale(const SceneObject& o) {
    return o.parent() ? o.lossyScale() : o.localScale;
}

bool Live(const Component& c) {
    return c.enabled && c.object->activeInHierarchy() && !c.object->removed();
}

// Polygons carry a skin for contact solving; overlap tests go without it, so that they are exact.
bool ExactOverlap(const b2Shape& a, const b2Transform& xa, const b2Fixture& f) {
    const b2Shape* b = f.GetShape();
    b2PolygonShape bare;
    if (b->GetType() == b2Shape::e_polygon) {
        // Works on a copy, because the solver still needs the skin on the fixture's own shape.
        // Circles are left alone, as their radius is their size.
        bare = *static_cast<const b2PolygonShape*>(b);
        bare.m_radius = 0;
        b = &bare;
    }
    return b2TestOverlap(&a, 0, b, 0, xa, f.GetBody()->GetTransform());
}

// Lets a callable serve as Box2D's query callback. It refers to the callable, which must outlive
// the query, and returns true so that the search goes on to the next fixture.
template <class F>
struct QueryFn : b2QueryCallback {
    F& fn;
    explicit QueryFn(F& f) : fn(f) {}
    bool ReportFixture(b2Fixture* f) override {
        fn(f);
        return true;
    }
};

}  // namespace

// Queues contacts instead of delivering them, because Box2D locks its world during a step and
// handlers could not add or destroy bodies then. It writes straight into the vector it was given,
// which must outlive it.
struct Physics::World : b2ContactListener {
    b2World world{b2Vec2(kGravity.x, kGravity.y)};
    std::vector<Contact>& out;

    explicit World(std::vector<Contact>& o) : out(o) { world.SetContactListener(this); }

    void BeginContact(b2Contact* contact) override {
        Collider2D* a = ColliderOf(contact->GetFixtureA());
        Collider2D* b = ColliderOf(contact->GetFixtureB());
        if (b->id_ < a->id_) std::swap(a, b);  // the older side hears first, as with triggers
        out.push_back({Report::CollisionEnter, a, b});
    }
};

Physics::Physics(Engine&) : world_(std::make_unique<World>(pending_)) {
    // Room for far more overlaps and reports than a scene has at once, so that no step of play
    // grows them: the two lists of overlaps swap every step, so each would reach a new most on
    // its own, now and then in the middle of play.
    constexpr size_t kPairs = 256;
    pairs_.reserve(kPairs);
    nextPairs_.reserve(kPairs);
    pending_.reserve(kPairs);
}

// Defined here because deleting the world needs the full World type.
Physics::~Physics() = default;

// ---- registration --------------------------------------------------------------------------

void Physics::Add(Rigidbody2D* rb) {
    // The index lets Remove find the slot without a search.
    rb->index_ = bodies_.size();
    bodies_.push_back(rb);
}

// Box2D destroys a body's fixtures with it, so the colliders let go of theirs first; otherwise
// Unbuild would later destroy them again. The next Sync builds the live ones anew, on a body
// further up or on one of their own.
void Physics::Remove(Rigidbody2D* rb) {
    // Its fixtures go with it.
    for (Collider2D* c : colliders_)
        if (c->rb_ == rb) {
            c->fixture_ = nullptr;
            c->rb_ = nullptr;
        }
    if (rb->body_) world_->world.DestroyBody(rb->body_);
    // The last entry moves into the gap and learns its new index. If rb is the last one, it is
    // copied onto itself and then popped.
    bodies_[rb->index_] = bodies_.back();
    bodies_[rb->index_]->index_ = rb->index_;
    bodies_.pop_back();
}

void Physics::Add(Collider2D* c) {
    // Ids only grow, so a lower id means an older collider. Reports, pair keys and query results
    // are ordered by that.
    c->id_ = nextId_++;
    c->index_ = colliders_.size();
    colliders_.push_back(c);
}

void Physics::Remove(Collider2D* c) {
    // Queues the trigger exits first, so that they are among the reports delivered below.
    DropPairs(*c);
    // Its leaves cannot wait for the next hand-out: the object is about to go.
    std::vector<Contact> due;
    for (const Contact& k : pending_)
        if (k.a == c || k.b == c) due.push_back(k);
    // Taken out before delivery, since handlers may queue reports of their own while these are
    // handed out.
    std::erase_if(pending_, [c](const Contact& k) { return k.a == c || k.b == c; });
    for (const Contact& k : due) Deliver(k);
    Unbuild(*c);
    colliders_[c->index_] = colliders_.back();
    colliders_[c->index_]->index_ = c->index_;
    colliders_.pop_back();
}

void Physics::Add(PointField2D* f) {
    f->index_ = fields_.size();
    fields_.push_back(f);
}

void Physics::Remove(PointField2D* f) {
    fields_[f->index_] = fields_.back();
    fields_[f->index_]->index_ = f->index_;
    fields_.pop_back();
}

// ---- bringing the world up to date ---------------------------------------------------------

void Physics::Sync() {
    // A changed collision matrix affects every fixture, even those whose layer stayed the same.
    bool refilter = layersRevision_ != PhysicsLayers::revision();
    layersRevision_ = PhysicsLayers::revision();
    // Bodies go first because Build puts fixtures on them, and masses last because building or
    // dropping a fixture marks the mass as out of date.
    for (Rigidbody2D* rb : bodies_) SyncBody(*rb);
    for (Collider2D* c : colliders_) SyncCollider(*c, refilter);
    for (Rigidbody2D* rb : bodies_)
        if (rb->massDirty_) ApplyMass(*rb);
}

void Physics::SyncBody(Rigidbody2D& rb) {
    SceneObject& o = *rb.object;
    bool live = o.activeInHierarchy() && !o.removed();
    auto [p, r] = WorldPose(o);
    // First sight of the body, or the first after ResetWorld: everything is set at creation,
    // including the velocity kept in the component.
    if (!rb.body_) {
        b2BodyDef d;
        d.type = ToB2(rb.bodyType);
        d.position.Set(p.x, p.y);
        d.angle = r * kDeg2Rad;
        d.linearVelocity.Set(rb.velocity_.x, rb.velocity_.y);
        d.angularVelocity = rb.angularVelocity_ * kDeg2Rad;
        d.gravityScale = rb.gravityScale;
        d.linearDamping = rb.drag;
        d.angularDamping = rb.angularDrag;
        d.enabled = live;
        d.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
        rb.body_ = world_->world.CreateBody(&d);
        rb.builtType_ = rb.bodyType;
        rb.builtGravity_ = rb.gravityScale;
        rb.builtDrag_ = rb.drag;
        rb.builtAngularDrag_ = rb.angularDrag;
        rb.lastPos_ = p;
        rb.lastRot_ = r;
        rb.massDirty_ = true;
        return;
    }
    b2Body& b = *rb.body_;
    if (rb.bodyType != rb.builtType_) {
        b.SetType(ToB2(rb.bodyType));
        rb.builtType_ = rb.bodyType;
        // Box2D works out the mass again when the type changes, so ours has to be applied again.
        rb.massDirty_ = true;
    }
    if (rb.gravityScale != rb.builtGravity_) b.SetGravityScale(rb.builtGravity_ = rb.gravityScale);
    if (rb.drag != rb.builtDrag_) b.SetLinearDamping(rb.builtDrag_ = rb.drag);
    if (rb.angularDrag != rb.builtAngularDrag_)
        b.SetAngularDamping(rb.builtAngularDrag_ = rb.angularDrag);
    if (rb.mass != rb.builtMass_) rb.massDirty_ = true;
    // Switching a body on or off makes Box2D add or drop its collision data, so it is done on a
    // change only.
    if (b.IsEnabled() != live) b.SetEnabled(live);
    // WriteBack records the pose it wrote, so a difference here means that the object was moved
    // from outside the solver. The body then jumps there and is woken, since a sleeping one would
    // not react to its new surroundings.
    if (p != rb.lastPos_ || r != rb.lastRot_) {
        b.SetTransform(b2Vec2(p.x, p.y), r * kDeg2Rad);
        b.SetAwake(true);
        rb.lastPos_ = p;
        rb.lastRot_ = r;
    }
}

// A collider's own static body takes the fixture with it. On a shared body only the fixture goes,
// and the mass must be worked out from the parts that remain.
void Physics::Unbuild(Collider2D& c) {
    if (c.ownBody_) {
        world_->world.DestroyBody(c.ownBody_);
        c.ownBody_ = nullptr;
    } else if (c.fixture_ && c.rb_) {
        c.rb_->body_->DestroyFixture(c.fixture_);
        c.rb_->massDirty_ = true;
    }
    c.fixture_ = nullptr;
}

void Physics::SyncCollider(Collider2D& c, bool refilter) {
    if (!Live(c)) {
        Retire(c);
        return;
    }
    Rigidbody2D* rb = BodyOf(c);
    const Placement at = Place(c, rb);
    // This may unbuild the collider, which clears the fixture; the test below then fails and Build
    // runs.
    if (c.ownBody_) FollowOwnBody(c, rb != nullptr);
    if (c.fixture_ && rb == c.rb_ && IsBuiltAs(c, at)) {
        Refilter(c, refilter);
        return;
    }
    Build(c, rb, at);
}

// The exits are queued here and go out with the next dispatch. The pair count spares a search of
// the list for colliders that overlap nothing.
void Physics::Retire(Collider2D& c) {
    if (c.fixture_) Unbuild(c);
    if (c.pairs_) DropPairs(c);
}

Rigidbody2D* Physics::BodyOf(const Collider2D& c) {
    // A body on the collider's own object is always the nearest; others are looked up again,
    // since a parent may have changed.
    const SceneObject& o = *c.object;
    return c.rb_ && c.rb_->object == &o ? c.rb_ : FindBody(o);
}

// Gives the collider's centre, angle and half size in the space of the body that carries it, which
// is how Box2D wants a fixture placed.
Physics::Placement Physics::Place(const Collider2D& c, const Rigidbody2D* rb) {
    const SceneObject& o = *c.object;
    Vec3 s = WorldScale(o);
    // Enough when the collider shares its object with the body or has a body of its own.
    Placement at{{c.offset.x * s.x, c.offset.y * s.y}, 0, {}};
    if (rb && rb->object != &o) {
        const SceneObject& root = *rb->object;
        float rootRot = root.rotation();
        at.angle = o.rotation() - rootRot;
        // With the body at (10, 0), the child at (12, 1), neither rotated, an offset of (0.5, 0)
        // and a scale of 2, the centre is (2, 1) + (1, 0) = (3, 1).
        at.center = Rotate(o.position().xy() - root.position().xy(), -rootRot) +
                    Rotate(at.center, at.angle);
    }
    if (c.shape_ == Collider2D::Shape::Box) {
        Vec2 size = static_cast<const BoxCollider2D&>(c).size;
        // A mirrored object has a negative scale, and an extent must be positive: size 2 at scale
        // -3 gives a half extent of 3.
        at.half = {std::max(std::fabs(size.x * s.x) * 0.5f, kMinHalfExtent),
                   std::max(std::fabs(size.y * s.y) * 0.5f, kMinHalfExtent)};
    } else {
        // A circle stays round under uneven scale by taking the larger axis: radius 0.5 at scale
        // (2, 3) gives 1.5.
        float r = static_cast<const CircleCollider2D&>(c).radius *
                  std::max(std::fabs(s.x), std::fabs(s.y));
        at.half = {r, r};
    }
    return at;
}

void Physics::FollowOwnBody(Collider2D& c, bool joinsBody) {
    // A collider that has come under a body gives its own static one up and is built anew.
    if (joinsBody) {
        Unbuild(c);
        return;
    }
    auto [p, r] = WorldPose(*c.object);
    // The solver never moves a static body, so the pose differs only when the object itself was
    // moved.
    if (p == c.lastPos_ && r == c.lastRot_) return;
    c.ownBody_->SetTransform(b2Vec2(p.x, p.y), r * kDeg2Rad);
    c.lastPos_ = p;
    c.lastRot_ = r;
}

// Compares exactly, so any difference, however small, leads to a new fixture. The layer is left
// out because Refilter can change it in place.
bool Physics::IsBuiltAs(const Collider2D& c, const Placement& at) {
    return at.center == c.builtCenter_ && at.angle == c.builtAngle_ && at.half == c.builtHalf_ &&
           c.isTrigger == c.builtTrigger_;
}

void Physics::Refilter(Collider2D& c, bool matrixChanged) {
    int layer = c.object->layer();
    if (!matrixChanged && layer == c.builtLayer_) return;
    // Queries, fields and trigger tests read this layer rather than the object's, so it has to
    // follow the filter.
    c.builtLayer_ = layer;
    c.fixture_->SetFilterData(FilterFor(layer, c.builtTrigger_));
}

void Physics::Build(Collider2D& c, Rigidbody2D* rb, const Placement& at) {
    // Must come before rb_ changes, since Unbuild uses the old rb_ to find the body that holds the
    // fixture.
    if (c.fixture_) Unbuild(c);
    c.rb_ = rb;
    b2Body* host = rb && rb->body_ ? rb->body_ : OwnBody(c);
    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef fd;
    if (c.shape_ == Collider2D::Shape::Box) {
        box.SetAsBox(at.half.x, at.half.y, b2Vec2(at.center.x, at.center.y), at.angle * kDeg2Rad);
        fd.shape = &box;
    } else {
        circle.m_radius = at.half.x;
        circle.m_p.Set(at.center.x, at.center.y);
        fd.shape = &circle;
    }
    const int layer = c.object->layer();
    // With density 1 a part's mass equals its area; ApplyMass then scales the sum to the body's
    // mass.
    fd.density = 1;
    fd.isSensor = c.isTrigger;
    fd.filter = FilterFor(layer, c.isTrigger);
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    // Box2D copies the shape, so the local ones may go out of scope.
    c.fixture_ = host->CreateFixture(&fd);
    // What was built is written down here for IsBuiltAs and Refilter to compare with at later
    // syncs.
    c.builtCenter_ = at.center;
    c.builtAngle_ = at.angle;
    c.builtHalf_ = at.half;
    c.builtTrigger_ = c.isTrigger;
    c.builtLayer_ = layer;
    if (rb) {
        rb->massDirty_ = true;
        host->SetAwake(true);
    }
}

// A body definition is static unless told otherwise. This one stands at the object's own pose, so
// Place needs no conversion for colliders without a Rigidbody2D.
b2Body* Physics::OwnBody(Collider2D& c) {
    b2BodyDef d;
    auto [p, r] = WorldPose(*c.object);
    d.position.Set(p.x, p.y);
    d.angle = r * kDeg2Rad;
    c.lastPos_ = p;
    c.lastRot_ = r;
    c.ownBody_ = world_->world.CreateBody(&d);
    return c.ownBody_;
}

void Physics::ApplyMass(Rigidbody2D& rb) {
    // Cleared for every type, though only dynamic bodies have a mass to set; a later change of
    // type marks it again.
    rb.massDirty_ = false;
    rb.builtMass_ = rb.mass;
    b2Body& b = *rb.body_;
    if (b.GetType() != b2_dynamicBody) return;
    // Box2D's mass comes from the parts' areas; scale it, and the inertia with it, to the mass.
    b.ResetMassData();
    b2MassData md;
    b.GetMassData(&md);
    // Box2D turns a mass of 0 or less into 1, so a tiny positive one is given instead.
    float m = std::max(rb.mass, 1e-4f);
    // With parts of area 4, an inertia of 2 and a wanted mass of 10, the factor is 2.5 and the
    // inertia becomes 5. The test avoids dividing by zero when no part gives any mass.
    if (md.mass > 0) md.I *= m / md.mass;
    md.mass = m;
    b.SetMassData(&md);
}

// ---- the step -------------------------------------------------------------------------------

template <class F>
void Physics::Query(const b2Shape& shape, const b2Transform& xf, F&& hit) {
    // Finds candidates by bounding box only, so `hit` must make its own exact test.
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    QueryFn<F> cb(hit);
    world_->world.QueryAABB(&cb, box);
}

// Fields act before the solver runs because Box2D clears applied forces at the end of its step.
// Reports are only queued here; DispatchContacts must be called to deliver them.
void Physics::Step(float dt) {
    Sync();
    ApplyFields();
    world_->world.Step(dt, kVelocityIterations, kPositionIterations);
    WriteBack();
    FindTriggerPairs();
}

void Physics::ApplyFields() {
    for (PointField2D* f : fields_) {
        if (!Live(*f) || f->layerMask == 0 || f->radius <= 0) continue;
        // A new stamp for each field: a body with several colliders in the area is pushed once by
        // this field, yet still feels the next one.
        uint32_t stamp = ++fieldStamp_;
        Vec2 p = f->object->position().xy();
        b2CircleShape area;
        area.m_radius = f->radius;
        b2Transform xf(b2Vec2(p.x, p.y), b2Rot(0));
        Query(area, xf, [&](b2Fixture* fx) {
            Collider2D* c = ColliderOf(fx);
            Rigidbody2D* rb = c->rb_;
            b2Body* b = fx->GetBody();
            // The cheap tests come first, so the exact overlap is worked out only for bodies that
            // could be pushed.
            if (!rb || rb->fieldStamp_ == stamp || b->GetType() != b2_dynamicBody ||
                !(f->layerMask & LayerBit(c->builtLayer_)) || !ExactOverlap(area, xf, *fx))
                return;
            rb->fieldStamp_ = stamp;
            b2Vec2 d = b2Vec2(p.x, p.y) - b->GetWorldCenter();
            float len = d.Length();
            // The pull has the same strength at any distance and points to the field's centre when
            // the force is positive. At the centre itself there is no direction, so only drag is
            // left.
            b2Vec2 pull = len > b2_epsilon ? (f->force / len) * d : b2Vec2_zero;
            // Multiplying by mass gives light and heavy bodies the same acceleration. Force 10 and
            // drag 2 on a body moving inwards at speed 1 give 10 - 2 = 8, so a mass of 3 gets a
            // force of 24.
            b->ApplyForceToCenter(b->GetMass() * (pull - f->drag * b->GetLinearVelocity()), true);
        });
    }
}

void Physics::WriteBack() {
    for (Rigidbody2D* rb : bodies_) {
        // Never null here, since Sync has built every body earlier in the same step.
        const b2Body* b = rb->body_;
        // Not skipped when asleep: a body falls asleep in the step that last moved it.
        if (!b->IsEnabled() || b->GetType() == b2_staticBody) continue;
        SceneObject& o = *rb->object;
        b2Vec2 p = b->GetPosition();
        float r = b->GetAngle() * kRad2Deg;
        if (!o.parent()) {
            o.localPosition.x = p.x;
            o.localPosition.y = p.y;
            o.localRotation = r;
            // Without this the next Sync would take the solver's motion for a move by game code
            // and set the transform again.
            rb->lastPos_ = {p.x, p.y};
            rb->lastRot_ = r;
            continue;
        }
        // The solver knows nothing of depth, so the object keeps its own z.
        o.SetPosition({p.x, p.y, o.position().z});
        o.SetRotation(r);
        // Read back rather than kept: a child's world pose may round differently.
        rb->lastPos_ = o.position().xy();
        rb->lastRot_ = o.rotation();
    }
}

// Gathers the present overlaps, sorts them by key and compares them with the last step's: a key
// found only in the old list is an exit, one found only in the new list an enter. Exits are queued
// before enters.
void Physics::FindTriggerPairs() {
    nextPairs_.clear();
    for (Collider2D* t : colliders_) {
        if (!t->builtTrigger_ || !t->fixture_) continue;
        const b2Fixture& tf = *t->fixture_;
        const b2Body* tb = tf.GetBody();
        if (!tb->IsEnabled()) continue;
        const b2Transform& xf = tb->GetTransform();
        Query(*tf.GetShape(), xf, [&](b2Fixture* fx) {
            Collider2D* o = ColliderOf(fx);
            // A pair of triggers is found from the older one.
            if (fx->GetBody() == tb || (o->builtTrigger_ && o->id_ < t->id_) ||
                !PhysicsLayers::GetCollision(t->builtLayer_, o->builtLayer_) ||
                !ExactOverlap(*tf.GetShape(), xf, *fx))
                return;
            Collider2D* lo = t->id_ < o->id_ ? t : o;
            Collider2D* hi = lo == t ? o : t;
            // The lower id fills the upper half: ids 3 and 7 give 3 * 2^32 + 7 whichever side
            // found the pair.
            nextPairs_.push_back({uint64_t(lo->id_) << 32 | hi->id_, lo, hi});
        });
    }
    // The binary searches below need this order. The old list has it too, as it was sorted when it
    // was new and DropPairs keeps the order.
    std::sort(nextPairs_.begin(), nextPairs_.end(),
              [](const Pair& x, const Pair& y) { return x.key < y.key; });

    auto has = [](const std::vector<Pair>& v, uint64_t key) {
        return std::binary_search(v.begin(), v.end(), Pair{key, nullptr, nullptr},
                                  [](const Pair& x, const Pair& y) { return x.key < y.key; });
    };
    for (const Pair& p : pairs_)
        if (!has(nextPairs_, p.key)) {
            --p.a->pairs_;
            --p.b->pairs_;
            pending_.push_back({Report::TriggerExit, p.a, p.b});
        }
    for (const Pair& p : nextPairs_)
        if (!has(pairs_, p.key)) {
            ++p.a->pairs_;
            ++p.b->pairs_;
            pending_.push_back({Report::TriggerEnter, p.a, p.b});
        }
    // Swapping keeps the storage of both lists for the next step.
    pairs_.swap(nextPairs_);
}

void Physics::DropPairs(Collider2D& c) {
    // The test runs exactly once for each pair, so the counts go down and the exit is queued once.
    std::erase_if(pairs_, [&](const Pair& p) {
        if (p.a != &c && p.b != &c) return false;
        --p.a->pairs_;
        --p.b->pairs_;
        pending_.push_back({Report::TriggerExit, p.a, p.b});
        return true;
    });
}

// ---- reports --------------------------------------------------------------------------------

void Physics::DispatchContacts() {
    // Handlers may raise more (a query that notices a switched-off collider); they join the pass.
    for (size_t i = 0; i < pending_.size(); ++i) {
        // A copy, because a handler may add reports and so move the vector's storage.
        Contact k = pending_[i];
        Deliver(k);
    }
    pending_.clear();
}

// Both sides hear of it. Reports are queued with the older collider as `a`, so that one hears
// first.
void Physics::Deliver(const Contact& k) {
    Notify(k.kind, *k.a, *k.b);
    Notify(k.kind, *k.b, *k.a);
}

// Tells the components on the collider's object and then those on its body's object, if that is
// another one.
void Physics::Notify(Report kind, Collider2D& self, Collider2D& other) {
    SceneObject* from = other.object;
    // A collision names the object that carries the other body, while a trigger names the
    // collider's own object.
    if (kind == Report::CollisionEnter && other.rb_) from = other.rb_->object;
    auto call = [&](SceneObject& to) {
        // Asked at delivery, as things may have changed since the report was queued. An object
        // that was switched off is not told of the exit, though the other side is.
        if (to.removed() || !to.activeInHierarchy()) return;
        // Handlers may add components; they are called too.
        for (size_t i = 0; i < to.components().size(); ++i) {
            // Fetched anew by index each time, since a component added by a handler may move the
            // list.
            Component* comp = to.components()[i].get();
            if (!comp->enabled) continue;
            switch (kind) {
                case Report::TriggerEnter:
                    comp->OnTriggerEnter(*from);
                    break;
                case Report::TriggerExit:
                    comp->OnTriggerExit(*from);
                    break;
                case Report::CollisionEnter:
                    comp->OnCollisionEnter(*from);
                    break;
            }
        }
    };
    call(*self.object);
    // Skipped when both are the same object, which would otherwise hear the report twice.
    if (self.rb_ && self.rb_->object != self.object) call(*self.rb_->object);
}

// ---- worlds and queries ---------------------------------------------------------------------

void Physics::ResetWorld() {
    for (Rigidbody2D* rb : bodies_) {
        if (!rb->body_) continue;
        // Saved before the body goes, so that SyncBody can give the same motion to its successor.
        rb->velocity_ = rb->velocity();
        rb->angularVelocity_ = rb->angularVelocity();
        rb->body_ = nullptr;
    }
    for (Collider2D* c : colliders_) {
        // Destroying the world frees all bodies and fixtures, so the handles are only forgotten.
        // Being null, they make the next Sync build everything again.
        c->fixture_ = nullptr;
        c->ownBody_ = nullptr;
        c->rb_ = nullptr;
    }
    // Overlaps of survivors stay, so that they are not entered again once rebuilt.
    world_.reset();
    world_ = std::make_unique<World>(pending_);
}

int Physics::OverlapCircleAll(Vec2 point, float radius, int layerMask,
                              std::vector<Collider2D*>& out) {
    out.clear();
    // Brings in objects moved, switched off or created since the last step. It may queue trigger
    // exits as it does so.
    Sync();
    b2CircleShape circle;
    circle.m_radius = radius;
    b2Transform xf(b2Vec2(point.x, point.y), b2Rot(0));
    Query(circle, xf, [&](b2Fixture* fx) {
        Collider2D* c = ColliderOf(fx);
        if ((layerMask & LayerBit(c->builtLayer_)) && ExactOverlap(circle, xf, *fx))
            out.push_back(c);
    });
    // Box2D reports fixtures in the order of its search tree; sorting by id gives callers a steady
    // order, oldest first.
    std::sort(out.begin(), out.end(), [](Collider2D* x, Collider2D* y) { return x->id_ < y->id_; });
    return static_cast<int>(out.size());
}

// Lists the colliders the box touches on its way, nearest first, and returns how many there are.
// Those it overlaps at the start are included.
int Physics::BoxCastAll(Vec2 center, Vec2 size, float angleDeg, Vec2 direction, float distance,
                        int layerMask, std::vector<Collider2D*>& out) {
    out.clear();
    Sync();
    b2PolygonShape box;
    box.SetAsBox(std::max(size.x * 0.5f, kMinHalfExtent), std::max(size.y * 0.5f, kMinHalfExtent));
    box.m_radius = 0;
    b2Transform xf(b2Vec2(center.x, center.y), b2Rot(angleDeg * kDeg2Rad));
    float len = direction.Length();
    // The direction may have any length: (3, 4) with distance 10 is scaled by 2 to (6, 8). A zero
    // direction or distance leaves the box where it is.
    b2Vec2 move =
        len > 0 && distance > 0 ? (distance / len) * b2Vec2(direction.x, direction.y) : b2Vec2_zero;
    b2Transform end(xf.p + move, xf.q);
    b2AABB from, to;
    box.ComputeAABB(&from, xf, 0);
    box.ComputeAABB(&to, end, 0);
    // The box does not turn on the way, so the bounds of its start and end together cover the
    // whole sweep.
    from.Combine(to);

    castHits_.clear();
    auto hit = [&](b2Fixture* fx) {
        Collider2D* c = ColliderOf(fx);
        if (!(layerMask & LayerBit(c->builtLayer_))) return;
        if (ExactOverlap(box, xf, *fx)) {
            // Touched before moving, so it gets fraction 0 and needs no cast.
            castHits_.push_back({0, c});
            return;
        }
        if (move == b2Vec2_zero) return;
        b2ShapeCastInput in;
        in.proxyA.Set(fx->GetShape(), 0);
        in.proxyB.Set(&box, 0);
        in.transformA = fx->GetBody()->GetTransform();
        in.transformB = xf;
        in.translationB = move;
        b2ShapeCastOutput cast;
        // The fraction is the share of the move made at first touch: 0.25 of a move of 8 is 2
        // units along.
        if (b2ShapeCast(&cast, &in)) castHits_.push_back({cast.lambda, c});
    };
    QueryFn<decltype(hit)> cb(hit);
    // Goes to Box2D directly, because Query would search only the bounds of a shape at a single
    // pose.
    world_->world.QueryAABB(&cb, from);
    std::sort(castHits_.begin(), castHits_.end(), [](const CastHit& x, const CastHit& y) {
        // Equal fractions are common, as every overlap at the start has 0; the id then settles the
        // order.
        return x.fraction != y.fraction ? x.fraction < y.fraction
                                        : x.collider->id_ < y.collider->id_;
    });
    for (const CastHit& h : castHits_) out.push_back(h.collider);
    return static_cast<int>(out.size());
}

}  // namespace sq
