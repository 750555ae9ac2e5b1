#include "effects/EffectPopRope.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/MeshRenderer.h"
#include "core/SceneObject.h"
#include "core/SpriteRenderer.h"
#include "effects/EffectPop.h"
#include "effects/Ribbon.h"

namespace sq {

namespace {

// The rope takes its look from a band across the middle of a blob: translucent at its edges,
// thick and pale in its core.
constexpr RibbonLook kBlobBand{0.24f, 0.76f, 0.45f, 0.55f};
// Stretched over this length (the goo's units) it starts to neck; by twice as much it is as thin
// as it gets.
constexpr float kNeckStart = 0.25f;
constexpr float kNeckSpan = 0.5f;

}  // namespace

void EffectPopRope::Awake() {
    mesh_ = GetComponent<MeshRenderer>();  // its mesh sized for kPoints on the template
}

void EffectPopRope::Update(float) {
    // The blob in the opening and the one last shoved out: during a phase the new blob and the
    // previous one, between phases the last two grown.
    bool phase = goo->growing || goo->shrinking;
    int inner = phase ? goo->currentPart : goo->currentPart - 1;
    int outer = inner - 1;
    if (outer < 0 || inner >= static_cast<int>(goo->parts.size())) {
        mesh_->enabled = false;
        return;
    }
    SceneObject* a = goo->parts[inner];
    SceneObject* b = goo->parts[outer];
    Vec3 pa = object->InverseTransformPoint(a->position());
    Vec3 pb = object->InverseTransformPoint(b->position());
    float len = Distance(pa, pb);
    float wa = thickness * a->localScale.x, wb = thickness * b->localScale.x;
    float thin = neck * Clamp01((len - kNeckStart) / kNeckSpan);
    for (int i = 0; i < kPoints; ++i) {
        float t = static_cast<float>(i) / (kPoints - 1);
        float bulge = std::sin(std::numbers::pi_v<float> * t);
        Vec3 p = Lerp(pa, pb, t);
        points_[i] = {p.x, p.y - droop * len * bulge};
        widths_[i] = Lerp(wa, wb, t) * (1 - thin * bulge);
        along_[i] = t;
    }
    mesh_->enabled = true;
    BuildRibbon(mesh_->mesh, points_, widths_, along_, kPoints,
                *b->GetComponent<SpriteRenderer>()->sprite, kBlobBand);
}

}  // namespace sq
