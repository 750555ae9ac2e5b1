#pragma once
// The 2D physics world of the loaded scene, on Box2D: fixed steps of 0.02 s, gravity (0, -9.81).
//
// Each step first brings the world up to date with the scene (new and removed bodies and
// colliders, switched colliders, layers, settings, objects that game code moved), pulls bodies
// into point fields, steps Box2D, writes the poses of moving bodies back to their objects and
// then finds which triggers overlap what.
//
// Contact reports go to every enabled component of the collider's object, and of its body's
// object when that is another one (a part reports to the body's root too), each with the other
// side: for a trigger report the other collider's object, for a collision the other collider's
// body's object (its own object when it has no body). Objects that are inactive or removed get no
// reports. Reported:
// - trigger enter and leave, between a trigger and any collider (a trigger too) whose layers
//   collide, whatever their bodies are: a trigger without a body meets colliders without one;
// - collision enter, between solid colliders that Box2D brings into touch (at least one of them
//   on a dynamic body).
// A leave is also reported when a collider is switched off or its object deactivated (at the next
// step or query) or removed (right away, before the object goes). Nothing is reported from inside
// Box2D: reports are gathered and DispatchContacts hands them out after the step, in this order:
// leaves found before the step, collision enters in Box2D's order, trigger leaves, trigger enters
// (each in the order of the colliders' creation). Reports raised while handing out are handed out
// in the same pass.
//
// Queries see the scene as it is at the call (triggers included) and fill a vector the caller
// keeps, cleared first, so a warm one does not allocate. Results are ordered by the colliders'
// creation; a cast over a distance orders them by distance first.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/Math.h"

class b2Body;
class b2Fixture;
class b2Shape;
struct b2Transform;

namespace sq {

class Engine;
class Collider2D;
class Rigidbody2D;
class PointField2D;
class SceneObject;

class Physics {
public:
    static constexpr Vec2 kGravity{0, -9.81f};

    explicit Physics(Engine& engine);
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    void Step(float dt);
    void DispatchContacts();
    // A new, empty world for the next scene; bodies and colliders that survive the load rejoin it.
    void ResetWorld();

    // Every collider on a layer of the mask that overlaps the circle; returns the count.
    int OverlapCircleAll(Vec2 point, float radius, int layerMask, std::vector<Collider2D*>& out);
    // Every collider on a layer of the mask that the box (rotated by angleDeg) touches when moved
    // `distance` along `direction`; with distance 0, every collider that it overlaps.
    int BoxCastAll(Vec2 center, Vec2 size, float angleDeg, Vec2 direction, float distance,
                   int layerMask, std::vector<Collider2D*>& out);

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    friend class PointField2D;

    struct World;
    enum class Report : uint8_t { TriggerEnter, TriggerExit, CollisionEnter };
    struct Contact {
        Report kind;
        Collider2D* a;
        Collider2D* b;
    };
    struct Pair {
        uint64_t key;  // the two ids, lower first
        Collider2D* a;
        Collider2D* b;
    };
    struct CastHit {
        float fraction;
        Collider2D* collider;
    };
    // A collider's fixture in its body's frame.
    struct Placement {
        Vec2 center;
        float angle;
        Vec2 half;  // half the box's size; a circle's radius in both
    };

    void Add(Rigidbody2D* rb);
    void Remove(Rigidbody2D* rb);
    void Add(Collider2D* c);
    void Remove(Collider2D* c);
    void Add(PointField2D* f);
    void Remove(PointField2D* f);

    void Sync();
    void SyncBody(Rigidbody2D& rb);
    // Brings one collider's fixture up to date; `refilter` after a change of the layer matrix.
    void SyncCollider(Collider2D& c, bool refilter);
    // A collider switched off leaves the world and its trigger overlaps.
    void Retire(Collider2D& c);
    static Rigidbody2D* BodyOf(const Collider2D& c);
    static Placement Place(const Collider2D& c, const Rigidbody2D* rb);
    // Moves the static body of a collider without a Rigidbody2D with its object.
    void FollowOwnBody(Collider2D& c, bool joinsBody);
    static bool IsBuiltAs(const Collider2D& c, const Placement& at);
    void Refilter(Collider2D& c, bool matrixChanged);
    void Build(Collider2D& c, Rigidbody2D* rb, const Placement& at);
    b2Body* OwnBody(Collider2D& c);
    void Unbuild(Collider2D& c);
    void ApplyMass(Rigidbody2D& rb);
    void ApplyFields();
    void WriteBack();
    void FindTriggerPairs();
    void DropPairs(Collider2D& c);
    void Deliver(const Contact& k);
    void Notify(Report kind, Collider2D& self, Collider2D& other);
    template <class F>
    void Query(const b2Shape& shape, const b2Transform& xf, F&& hit);

    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<PointField2D*> fields_;
    std::vector<Pair> pairs_, nextPairs_;  // trigger overlaps, sorted by key
    std::vector<Contact> pending_;
    std::vector<CastHit> castHits_;
    uint32_t nextId_ = 1;
    uint32_t layersRevision_ = 0;
    uint32_t fieldStamp_ = 0;
    std::unique_ptr<World> world_;  // last: it reports into pending_
};

}  // namespace sq
