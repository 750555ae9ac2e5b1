#include "effects/Splatter.h"

#include <cmath>

#include "base/Names.h"
#include "base/PlaceHash.h"
#include "core/PhysicsLayers.h"
#include "core/Rigidbody2D.h"
#include "core/SceneObject.h"
#include "core/SpriteRenderer.h"

namespace sq {

namespace {

// A throw faster than this upwards is a new throw (the pool throws pieces that may still lie).
constexpr float kThrowSpeed = 1;

// Touching down, a piece keeps a quarter of its sideways speed to skid on and a tenth of its
// spin; a smearing one lies flat within a quarter second, losing half as much height as it gains
// in width. All tuned by eye.
constexpr float kLandSkid = 0.25f;
constexpr float kLandSpin = 0.1f;
constexpr float kSpreadRate = 4;  // per second
constexpr float kSpreadSquash = 0.5f;

}  // namespace

void Splatter::Awake() {
    body_ = GetComponent<Rigidbody2D>();
    vacuumable_ = PhysicsLayers::NameToLayer(Layer::VacuumableBody);
    gravityScale_ = body_->gravityScale;
}

void Splatter::Launch() {
    Vec2 v = body_->velocity();
    // Hashed from the throw, so every piece of a burst lands somewhere else without taking draws
    // from the game's random source.
    landY = object->position().y + Lerp(lowest, highest, PlaceHash(v, 0x1234567u));
    // Pieces of one throw fade one after another, not all at once.
    end_ = lifetime - fade * 0.5f * PlaceHash(v, 0x89ABCDEu);
    body_->gravityScale = gravityScale_;
    state = State::Flying;
    timer = 0;
    scale_ = object->localScale;  // its thrower gives it its shape afresh
    SetAlpha(1);
}

void Splatter::FixedUpdate(float dt) {
    if (object->layer() == vacuumable_) return;  // the vacuum's suction has it now
    Vec2 v = body_->velocity();
    if (v.y > kThrowSpeed && (state != State::Flying || landY <= kNoLanding)) Launch();
    if (state == State::Gone || landY <= kNoLanding) return;
    timer += dt;
    float t = (timer - (end_ - fade)) / fade;
    if (t >= 1) {
        // Gone: hidden and still where it lay (taking the body out of the world and back would
        // cost the physics an allocation), until its pool throws it again.
        state = State::Gone;
        SetAlpha(0);
        body_->gravityScale = 0;
        body_->SetVelocity({0, 0});
        body_->SetAngularVelocity(0);
        return;
    }
    if (t > 0) SetAlpha(1 - t);
    if (state == State::Flying) {
        if (v.y >= 0) return;
        Vec3 p = object->position();
        if (p.y > landY) return;
        // Touch down: the fall stops on the skin, the sideways speed skids on.
        object->SetPosition({p.x, landY, p.z});
        body_->gravityScale = 0;
        body_->SetVelocity({v.x * kLandSkid, -slide});
        body_->SetAngularVelocity(smear > 0 ? 0 : body_->angularVelocity() * kLandSpin);
        state = State::Landed;
        landedAt_ = timer;
        landTurn_ = object->rotation();
        return;
    }
    body_->SetVelocity({v.x * Clamp01(1 - grip * dt), -slide});
    if (smear > 0) {
        // Settles level and spreads out flat in its first moments on the skin, as a wet drop does.
        float k = Clamp01((timer - landedAt_) * kSpreadRate);
        float turn = std::remainder(landTurn_, 360.0f);
        object->SetRotation(turn * (1 - k));
        float s = smear * k;
        object->localScale = {scale_.x * (1 + s), scale_.y * (1 - s * kSpreadSquash), scale_.z};
    }
}

void Splatter::SetAlpha(float a) {
    for (SpriteRenderer* s : sprites) s->color.a = a;
}

}  // namespace sq
