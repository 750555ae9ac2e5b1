#pragma once
// The base of the box and circle colliders. A collider on an object with a Rigidbody2D, or below
// one, is a part of the nearest such body; one without a body above it sits still where its
// object is and follows the object when it moves.
//
// The inherited `enabled` switches the collider; like `isTrigger`, `offset`, the shape's size and
// the object's layer, active flag and transform, a change is picked up at the next physics step or
// query. Switching off, deactivating or removing reports a leave to the trigger partners.
#include <cstdint>

#include "core/Component.h"
#include "core/Math.h"

class b2Body;
class b2Fixture;

namespace sq {

class Rigidbody2D;

class Collider2D : public Component {
public:
    enum class Shape { Box, Circle };

    bool isTrigger = false;
    Vec2 offset;  // in the object's local space, scaled with it

    Shape shape() const { return shape_; }
    // The body this collider is a part of as of the last step or query; nullptr for none.
    Rigidbody2D* attachedRigidbody() const { return rb_; }

    void OnAttached() override;
    void OnDestroy() override;

protected:
    explicit Collider2D(Shape shape) : shape_(shape) {}

private:
    friend class Physics;

    Shape shape_;
    uint32_t id_ = 0;  // creation order; results and reports are ordered by it
    size_t index_ = 0;
    b2Fixture* fixture_ = nullptr;
    b2Body* ownBody_ = nullptr;  // the static body of a collider without a Rigidbody2D
    Rigidbody2D* rb_ = nullptr;
    int pairs_ = 0;  // trigger overlaps it is in
    // The fixture as built, in the body's frame.
    Vec2 builtCenter_, builtHalf_;
    float builtAngle_ = 0;
    int builtLayer_ = 0;
    bool builtTrigger_ = false;
    // The own static body's pose as last synced.
    Vec2 lastPos_;
    float lastRot_ = 0;
};

}  // namespace sq
