#pragma once
// Pus does not come out as beads: every shown blob of goo hangs on the nearest blob shown before
// it by a strand of the same goo, thick where it joins them and thinning in the middle the
// further they part, so the goo reads as one wet mass that stretches and necks. Blob 0, the first
// out, anchors it. The live goo and its thrown copy both carry one.
#include <vector>

#include "core/Component.h"
#include "core/Math.h"

namespace sq {

class MeshRenderer;
class SpriteRenderer;

class EffectPopWeb : public Component {
public:
    static constexpr int kPoints = 6;  // per strand

    std::vector<SceneObject*> parts;  // set on the template: the blobs it joins
    float thickness = 0.22f;          // half-width where it joins a blob of scale 1 (own units)
    float droop = 0.08f;              // how far a strand's middle sags, per unit of its length
    float neck = 0.65f;               // how thin a strand's middle gets once it is stretched long
    float reach = 1.2f;               // blobs further apart than this hang by nothing

    // Sizes the mesh once, a strand for every blob.
    void Reserve();
    void Awake() override;
    void Update(float dt) override;

private:
    MeshRenderer* mesh_ = nullptr;
    SpriteRenderer* first_ = nullptr;  // blob 0's sprite, whose layer and fade the web takes
    Vec2 points_[kPoints];
    float widths_[kPoints] = {};
    float along_[kPoints] = {};
    std::vector<Vec3> at_;  // the blobs' places in own space, this frame
};

}  // namespace sq
