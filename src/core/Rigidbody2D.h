#pragma once
// A 2D physics body. A dynamic body moves its scene object; a kinematic one moves it by its
// velocity; both, and static ones, follow the object when game code (or a parent) moves it. The
// colliders on the object and on children without a body of their own are its parts.
// Settings are public fields and are picked up at the next physics step.
#include <cstdint>

#include "core/Component.h"
#include "core/Math.h"

class b2Body;

namespace sq {

enum class BodyType { Dynamic, Kinematic, Static };

class Rigidbody2D : public Component {
public:
    BodyType bodyType = BodyType::Dynamic;
    float gravityScale = 1;
    // The whole body's mass, whatever its colliders; inertia follows their shape.
    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;

    // Kept while the object is inactive, and applied when the body first enters the world.
    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);

    void OnAttached() override;
    void OnDestroy() override;

private:
    friend class Physics;

    b2Body* body_ = nullptr;
    Vec2 velocity_;
    float angularVelocity_ = 0;
    // What the Box2D body was last given, to notice changes of the fields.
    BodyType builtType_ = BodyType::Dynamic;
    float builtGravity_ = 1, builtMass_ = 1, builtDrag_ = 0, builtAngularDrag_ = 0;
    // The object's world pose as last synced; anything else means game code moved it.
    Vec2 lastPos_;
    float lastRot_ = 0;
    bool massDirty_ = true;
    uint32_t fieldStamp_ = 0;
    size_t index_ = 0;
};

}  // namespace sq
