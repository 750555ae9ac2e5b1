#include "effects/EffectSqueezeBody.h"

#include "core/MeshRenderer.h"
#include "core/SceneObject.h"
#include "core/SpriteRenderer.h"
#include "effects/Ribbon.h"

namespace sq {

namespace {

constexpr float kBaseEnd = 0.8f;  // the base end is a little rounded
constexpr float kTipEnd = 0.55f;  // the tip end tapers to a blunt point
constexpr int kSteps = 3;         // mesh points per section, so joints bend smoothly

// The point at t (0..1) between b and c on the smooth curve through a, b, c, d.
Vec2 CatmullRom(Vec2 a, Vec2 b, Vec2 c, Vec2 d, float t) {
    float t2 = t * t, t3 = t2 * t;
    return (b * 2 + (c - a) * t + (a * 2 - b * 5 + c * 4 - d) * t2 + (b * 3 - a - c * 3 + d) * t3) *
           0.5f;
}

}  // namespace

void EffectSqueezeBody::Reserve() {
    size_t joints = parts.size() + 2;
    joints_.resize(joints);
    size_t n = (joints - 1) * kSteps + 1;
    points_.resize(n);
    widths_.resize(n);
    along_.resize(n);
    mesh_ = GetComponent<MeshRenderer>();
    first_ = parts[0]->GetComponent<SpriteRenderer>();
    ReserveRibbons(mesh_->mesh, 1, static_cast<int>(n));
}

void EffectSqueezeBody::Update(float) {
    // The sections out are the active ones from the tip on.
    int out = 0;
    while (out < static_cast<int>(parts.size()) && parts[out]->activeInHierarchy()) ++out;
    if (out == 0) {
        mesh_->enabled = false;
        return;
    }
    auto at = [this](SceneObject* part, float y) {
        Vec3 p = object->InverseTransformPoint(part->TransformPoint({0, y, 0}));
        return Vec2{p.x, p.y};
    };
    // Base end, the sections' middles from the base up, tip end; then a smooth curve through them.
    int joints = 0;
    joints_[joints++] = at(parts[out - 1], -halfLength);
    for (int i = out - 1; i >= 0; --i) joints_[joints++] = at(parts[i], 0);
    joints_[joints++] = at(parts[0], halfLength);
    int n = 0;
    for (int j = 0; j + 1 < joints; ++j) {
        Vec2 a = joints_[j > 0 ? j - 1 : j], b = joints_[j], c = joints_[j + 1];
        Vec2 d = joints_[j + 2 < joints ? j + 2 : j + 1];
        for (int k = 0; k < kSteps; ++k)
            points_[n++] = CatmullRom(a, b, c, d, static_cast<float>(k) / kSteps);
    }
    points_[n++] = joints_[joints - 1];
    float length = 0;
    along_[0] = 0;
    for (int i = 1; i < n; ++i) along_[i] = length += Distance(points_[i], points_[i - 1]);
    for (int i = 0; i < n; ++i) {
        along_[i] = length > 0 ? along_[i] / length : 0;
        widths_[i] = Lerp(baseWidth, tipWidth, along_[i]);
    }
    widths_[0] *= kBaseEnd;
    widths_[n - 1] *= kTipEnd;

    // Under the skin from the base up to where the plug first rises through the cut line.
    int first = 0;
    while (first < n && points_[first].y < cutY) ++first;
    if (first >= n - 1) {
        mesh_->enabled = false;
        return;
    }
    if (first > 0) {
        int b = first - 1;
        float t = (cutY - points_[b].y) / (points_[first].y - points_[b].y);
        points_[b] = Lerp(points_[b], points_[first], t);
        widths_[b] = Lerp(widths_[b], widths_[first], t);
        along_[b] = Lerp(along_[b], along_[first], t);
        first = b;
    }
    mesh_->enabled = true;
    mesh_->color.a = first_->color.a;  // a thrown plug fades with its sections
    if (mesh_->sortingLayerName != first_->sortingLayerName)
        mesh_->sortingLayerName = first_->sortingLayerName;
    BuildRibbon(mesh_->mesh, 0, static_cast<int>(points_.size()), &points_[first], &widths_[first],
                &along_[first], n - first, *look, {});
}

}  // namespace sq
