/*
 * Computes world transforms by walking up the parent chain, and keeps placement and active state
 * consistent when the tree or its flags change. No world value is cached, so moving a parent moves
 * its descendants at once. The effective active flag is cached instead, and RefreshActive pushes
 * each change of it down the tree.
 */
#include "core/SceneObject.h"

#include <algorithm>

#include "core/Engine.h"

namespace sq {

Vec3 SceneObject::position() const {
    return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void SceneObject::SetPosition(Vec3 world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

float SceneObject::rotation() const {
    return parent_ ? parent_->rotation() + localRotation : localRotation;
}

void SceneObject::SetRotation(float worldDegrees) {
    localRotation = parent_ ? worldDegrees - parent_->rotation() : worldDegrees;
}

Vec3 SceneObject::lossyScale() const {
    return parent_ ? Scale(parent_->lossyScale(), localScale) : localScale;
}

// Scales, then rotates, then translates. With position (10, 0), scale 2 and no rotation, the local
// point (3, 1) lands on (16, 2). position() calls this on the parent, so the recursion ends at the
// root.
Vec3 SceneObject::TransformPoint(Vec3 local) const {
    Vec3 s = lossyScale();
    Vec2 r = Rotate({local.x * s.x, local.y * s.y}, rotation());
    Vec3 p = position();
    return {p.x + r.x, p.y + r.y, p.z + local.z * s.z};
}

namespace {
// A zero scale gives 0 instead of infinity or NaN; the original coordinate on that axis cannot be
// recovered.
float SafeDiv(float a, float b) {
    return b == 0 ? 0 : a / b;
}
}  // namespace

Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
    Vec3 d = world - position();
    Vec2 r = Rotate(d.xy(), -rotation());
    Vec3 s = lossyScale();
    return {SafeDiv(r.x, s.x), SafeDiv(r.y, s.y), SafeDiv(d.z, s.z)};
}

SceneObject* SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

void SceneObject::SetParent(SceneObject* newParent) {
    if (newParent == parent_ || newParent == this) return;
    // World values must be read before parent_ changes, since they are derived from it. They are
    // turned back into local ones below: world scale 2 under a parent of scale 4 becomes local
    // 0.5.
    Vec3 wp = position();
    float wr = rotation();
    Vec3 ws = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
        Vec3 ps = parent_->lossyScale();
        localScale = {SafeDiv(ws.x, ps.x), SafeDiv(ws.y, ps.y), SafeDiv(ws.z, ps.z)};
    } else {
        localScale = ws;
    }
    SetRotation(wr);
    SetPosition(wp);
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

SceneObject* SceneObject::FindChild(const std::string& childName) const {
    for (SceneObject* c : children_)
        if (c->name == childName) return c;
    return nullptr;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::RefreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // Descendants depend on this object only through the effective flag, so an unchanged one ends
    // the walk here.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (now && !pendingRemoval_) {
        // Indexed with the size read again each pass, so a component added during a callback
        // cannot invalidate the loop.
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (!c->awoken)
                engine->Awaken(c);
            else if (!c->started)
                engine->startQueue_.push_back(c);
        }
    }
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->OnActiveChanged(now);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(now);
}

void SceneObject::SetLayer(int layer) {
    if (layer_ == layer) return;
    layer_ = layer;
    for (auto& c : components_) c->OnLayerChanged();
}

void SceneObject::AttachComponent(Component* c) {
    c->object = this;
    engine->components_.push_back(c);
    engine->unawoken_.push_back(c);
    c->OnAttached();
}

SceneObject* ObjectRef::get() const {
    // Generation 0 marks an empty reference, which gives null without asking the engine.
    return generation ? Engine::Get().Resolve(*this) : nullptr;
}

}  // namespace sq
