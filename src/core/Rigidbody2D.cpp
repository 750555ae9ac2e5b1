/*
 * Reads and writes linear and angular velocity through the Box2D body when there is one and stored
 * fields otherwise, with degrees outside and radians inside.
 */
#include "core/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "core/Engine.h"
#include "core/Physics.h"

namespace sq {

Vec2 Rigidbody2D::velocity() const {
    if (!body_) return velocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    // Stored even with a body present; the getter then reads the simulated value instead.
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void Rigidbody2D::OnAttached() {
    engine().physics().Add(this);
}

void Rigidbody2D::OnDestroy() {
    engine().physics().Remove(this);
}

}  // namespace sq
