#include "effects/Splatter.h"

#include <cmath>

#include "core/Rigidbody2D.h"
#include "core/SceneObject.h"
#include "core/SpriteRenderer.h"

namespace sq {

namespace {

// A throw faster than this upwards is a new throw (the pool throws pieces that may still lie).
constexpr float kThrowSpeed = 1;

// 0..1 from a throw's velocity, so every piece of a burst lands somewhere else without taking
// draws from the game's random source.
float Spread(Vec2 v, float salt) {
    float h = std::sin(v.x * 12.9898f + v.y * 78.233f + salt) * 43758.5453f;
    return h - std::floor(h);
}

}  // namespace

void Splatter::Awake() {
    body_ = GetComponent<Rigidbody2D>();
    gravityScale_ = body_->gravityScale;
}

void Splatter::Launch() {
    Vec2 v = body_->velocity();
    landY = object->position().y + Lerp(lowest, highest, Spread(v, 0));
    stayExtra_ = stay * 0.5f * Spread(v, 1.7f);
    body_->gravityScale = gravityScale_;
    state = State::Flying;
    SetAlpha(1);
}

void Splatter::FixedUpdate(float dt) {
    Vec2 v = body_->velocity();
    if (v.y > kThrowSpeed && (state != State::Flying || landY < -1e29f)) Launch();
    if (state == State::Flying) {
        if (v.y >= 0 || landY < -1e29f) return;
        Vec3 p = object->position();
        if (p.y > landY) return;
        // Touch down: the fall stops on the skin, the sideways speed skids on.
        object->SetPosition({p.x, landY, p.z});
        body_->gravityScale = 0;
        body_->SetVelocity({v.x * 0.25f, -slide});
        body_->SetAngularVelocity(body_->angularVelocity() * 0.1f);
        state = State::Landed;
        timer = 0;
        return;
    }
    if (state != State::Landed) return;
    timer += dt;
    body_->SetVelocity({v.x * Clamp01(1 - grip * dt), -slide});
    float t = (timer - stay - stayExtra_) / fade;
    if (t <= 0) return;
    if (t < 1) {
        SetAlpha(1 - t);
        return;
    }
    // Gone: hidden and still where it lay (taking the body out of the world and back would
    // cost the physics an allocation), until its pool throws it again.
    state = State::Gone;
    SetAlpha(0);
    body_->SetVelocity({0, 0});
}

void Splatter::SetAlpha(float a) {
    for (SpriteRenderer* s : sprites) s->color.a = a;
}

}  // namespace sq
