#pragma once
// Pus does not leave as beads: while a pimple empties, the goo welling in the opening and the
// blob last shoved out hang together by a rope of the same goo, thick where it joins them and
// thinning in the middle as they part, until the pop throws the goo off and the rope is gone.
#include "core/Component.h"
#include "core/Math.h"

namespace sq {

class EffectPop;
class MeshRenderer;

class EffectPopRope : public Component {
public:
    static constexpr int kPoints = 7;

    EffectPop* goo = nullptr;  // set on the template: the goo the rope belongs to
    float thickness = 0.22f;   // half-width where it joins a blob of scale 1 (the goo's units)
    float droop = 0.08f;       // how far its middle sags, per unit of length
    float neck = 0.65f;        // how thin its middle gets once it is stretched long

    void Awake() override;
    void Update(float dt) override;

private:
    MeshRenderer* mesh_ = nullptr;
    Vec2 points_[kPoints];
    float widths_[kPoints] = {};
    float along_[kPoints] = {};
};

}  // namespace sq
