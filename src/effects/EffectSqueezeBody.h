#pragma once
// A plug reads as one waxy piece, not a chain of capsules: its sections are drawn together as one
// tapered mesh along them, pale at the base and dark where its tip met the air, bending as they
// bend. Below the opening the plug is under the skin: the mesh starts where the sections rise
// through the cut line (a thrown plug has none).
#include <memory>
#include <vector>

#include "core/Component.h"
#include "core/Math.h"

namespace sq {

class MeshRenderer;
class SpriteRenderer;
struct Sprite;

class EffectSqueezeBody : public Component {
public:
    std::vector<SceneObject*> parts;  // set on the template: the sections, tip first
    std::shared_ptr<Sprite> look;     // set on the template: base at its bottom, tip at its top
    // Below any plug: nothing cut, the whole plug shown (the thrown copy, out of the skin).
    static constexpr float kNoCut = -1e30f;
    float cutY = kNoCut;       // own local y below which the plug is hidden
    float halfLength = 0.19f;  // of one section, along its own y
    float baseWidth = 0.13f;   // half-widths, own local units
    float tipWidth = 0.085f;

    // Sizes the mesh once, for every section and the two ends; run on the template, so the plug
    // can be laid before the copy is first awake.
    void Reserve();
    void Update(float dt) override;

private:
    MeshRenderer* mesh_ = nullptr;
    SpriteRenderer* first_ = nullptr;  // the tip's sprite, whose layer and fade the mesh takes
    std::vector<Vec2> joints_, points_;
    std::vector<float> widths_, along_;
};

}  // namespace sq
