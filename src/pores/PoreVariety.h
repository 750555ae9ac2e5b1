#pragma once
// No two pores of a kind look quite alike: each takes a size, a slight turn, a skin tint and a
// head of its own, within small ranges. They are drawn from where the pore lies, not from the
// game's random source, so the game's own draws keep their order, a replay looks the same, and
// the live pore that takes a static one's place, on the same spot, looks just like it.
#include "base/PlaceHash.h"
#include "core/Component.h"
#include "core/Math.h"

namespace sq {

class MeshRenderer;
class SpriteRenderer;

class PoreVariety : public Component {
public:
    float size = 0.08f;  // the pore's scale varies by up to this fraction either way
    float turn = 6;      // degrees either way
    // The skin's tint runs between these two (multiplied onto the art).
    Rgba paleSkin{1, 1, 1, 1};
    Rgba warmSkin{1, 0.93f, 0.9f, 1};
    SceneObject* head = nullptr;  // set on the template, if the pore has one
    float headSize = 0.18f;       // the head's scale varies by up to this fraction either way
    Rgba freshHead{1, 1, 1, 1};   // the head's tint runs between these two
    Rgba ripeHead{1, 0.95f, 0.8f, 1};

    Rgba skinTint{1, 1, 1, 1};  // this pore's, for a skin whose colour is set elsewhere too

    // Gives the pore the look of the spot it now lies on; run by its placing.
    void Apply();
    void Awake() override;

private:
    bool ready_ = false;
    Vec3 scale_;      // the template's
    Vec3 headScale_;  // the template's
    SpriteRenderer* sprite_ = nullptr;
    MeshRenderer* mesh_ = nullptr;
    SpriteRenderer* headSprite_ = nullptr;
};

}  // namespace sq
