#pragma once
// A live pimple: a soft pore mesh with a head on its crest that swells under a held squeeze until
// the pimple pops open; from then on every refill of the pop timer asks the goo for another phase.
#include <string>

#include "core/Component.h"
#include "pores/PoreMesh.h"

namespace sq {

class PimpleControl : public Component {
public:
    static constexpr float kSpringForce = 250;
    static constexpr float kDamping = 10;
    static constexpr float kLean = 0.1f;
    // Mean pressure that fills the pop timer.
    static constexpr float kPopPressure = 0.95f;

    PoreMesh pore;
    bool isActive = false;
    bool isPopped = false;
    float popTimer = 0;
    int layerPosition = 2;
    // Template parts.
    SceneObject* attachment = nullptr;  // the head
    SceneObject* hole = nullptr;        // closed opening
    SceneObject* holePopped = nullptr;  // opened hole
    SceneObject* effectPop = nullptr;   // carries the EffectPop
    float popSpeed = 0;
    std::string sLayerName;

    void Update(float dt) override;

    void InitializePimple();
    void ResetPimple();
    void PlacePimple(int layerPos, const std::string& sLayer);
    void AddTouchForce(float leftOffset, float rightOffset);
    void EndTouch();
    void AddForce(float dt);
    void UpdatePositions(float dt);
    void UpdateAttachment();
    void PopStart();
    void ShrinkPimple();
    void PopEnd();
    void TKZComplete();
};

}  // namespace sq
