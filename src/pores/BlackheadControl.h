#pragma once
// A live blackhead: the pimple's soft pore mesh with a plug inside instead of goo. There is no
// pop timer: while the squeeze is hard enough the plug slides out, and as soon as it eases the
// plug stops; it comes out in as many squeezes as it takes. Its opening and plug ride on the
// attachment, which follows the crest, so they rise and lean with the squeezed skin.
#include <array>
#include <memory>
#include <string>

#include "core/Component.h"
#include "pores/PoreMesh.h"

namespace sq {

struct Sprite;

class BlackheadControl : public Component {
public:
    static constexpr float kSpringForce = 250;
    static constexpr float kDamping = 10;
    static constexpr float kLean = 0.4f;
    // Mean pressure that moves the plug.
    static constexpr float kPopPressure = 0.95f;
    // The attachment sits this far along the way from the fan's centre to the crest.
    static constexpr float kAttachmentReach = 0.64f;

    PoreMesh pore;
    bool isActive = false;
    bool isPopped = false;  // the plug is being squeezed out
    float popTimer = 0;     // stays 0: the squeeze's force is never boosted
    int layerPosition = 2;
    // Template parts.
    SceneObject* attachment = nullptr;     // rides the crest; carries opening and plug
    SceneObject* hole = nullptr;           // the opening, as holeSprites shows it
    SceneObject* holePopped = nullptr;     // the emptied hole
    SceneObject* effectSqueeze = nullptr;  // carries the EffectSqueeze
    float popSpeed = 0;
    std::string sLayerName;
    // The opening while the plug sits in it, and once the plug has started to move.
    std::array<std::shared_ptr<Sprite>, 2> holeSprites;

    void Update(float dt) override;

    void InitializeBlackhead();
    void PlaceBlackhead(int layerPos, const std::string& sLayer);
    void AddTouchForce(float leftOffset, float rightOffset);
    void AddForce(float dt);
    void UpdatePositions(float dt);
    void UpdateAttachment();
    void PopStart();
    void PopPause();
    void PopEnd();
    void TKZComplete();
};

}  // namespace sq
