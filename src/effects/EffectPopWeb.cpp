#include "effects/EffectPopWeb.h"

#include <cmath>
#include <numbers>

#include "core/MeshRenderer.h"
#include "core/SceneObject.h"
#include "core/SpriteRenderer.h"
#include "effects/Ribbon.h"

namespace sq {

namespace {

// A strand takes its look from a band across the middle of a blob: translucent at its edges,
// thick and pale in its core.
constexpr RibbonLook kBlobBand{0.24f, 0.76f, 0.45f, 0.55f};
// Stretched over this length (own units) a strand starts to neck; by twice as much it is as thin
// as it gets.
constexpr float kNeckStart = 0.25f;
constexpr float kNeckSpan = 0.5f;

}  // namespace

void EffectPopWeb::Reserve() {
    ReserveRibbons(GetComponent<MeshRenderer>()->mesh, static_cast<int>(parts.size()), kPoints);
    at_.resize(parts.size());
}

void EffectPopWeb::Awake() {
    mesh_ = GetComponent<MeshRenderer>();
    first_ = parts[0]->GetComponent<SpriteRenderer>();
}

void EffectPopWeb::Update(float) {
    Mesh& mesh = mesh_->mesh;
    const int n = static_cast<int>(parts.size());
    const float ownScale = object->lossyScale().x;
    for (int i = 0; i < n; ++i)
        if (parts[i]->activeInHierarchy())
            at_[i] = object->InverseTransformPoint(parts[i]->position());
    bool any = false;
    for (int i = 0; i < n; ++i) {
        SceneObject* a = parts[i];
        // The nearest blob shown before this one, within reach.
        int nearest = -1;
        float best = reach;
        Vec3 pa = at_[i];
        if (a->activeInHierarchy())
            for (int j = 0; j < i; ++j) {
                if (!parts[j]->activeInHierarchy()) continue;
                float d = Distance(pa, at_[j]);
                if (d < best) best = d, nearest = j;
            }
        if (nearest < 0) {
            FoldRibbon(mesh, i, kPoints);
            continue;
        }
        SceneObject* b = parts[nearest];
        Vec3 pb = at_[nearest];
        float len = Distance(pa, pb);
        float wa = thickness * a->lossyScale().x / ownScale;
        float wb = thickness * b->lossyScale().x / ownScale;
        float thin = neck * Clamp01((len - kNeckStart) / kNeckSpan);
        for (int k = 0; k < kPoints; ++k) {
            float t = static_cast<float>(k) / (kPoints - 1);
            float bulge = std::sin(std::numbers::pi_v<float> * t);
            Vec3 p = Lerp(pa, pb, t);
            points_[k] = {p.x, p.y - droop * len * bulge};
            widths_[k] = Lerp(wa, wb, t) * (1 - thin * bulge);
            along_[k] = t;
        }
        BuildRibbon(mesh, i, kPoints, points_, widths_, along_, kPoints,
                    *b->GetComponent<SpriteRenderer>()->sprite, kBlobBand);
        any = true;
    }
    mesh_->enabled = any;
    mesh_->color.a = first_->color.a;  // a thrown copy fades with its blobs
    if (mesh_->sortingLayerName != first_->sortingLayerName)
        mesh_->sortingLayerName = first_->sortingLayerName;
}

}  // namespace sq
