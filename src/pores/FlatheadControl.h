#pragma once
// A flathead: a pore with a short, pale plug in its opening that tools work out, not fingers.
// Its skin does not deform; it only smooths the pressure the tools put on it. At 0.95 or more the
// plug is pushed out, below that it coasts to a stop, and the plug rises a little as the pressure
// builds. Once the plug pops the pore is done: its collider goes off and it takes no more pressure.
#include <string>

#include "core/Component.h"

namespace sq {

class FlatheadControl : public Component {
public:
    static constexpr float kPopPressure = 0.95f;
    static constexpr float kPressureRate = 10;  // per second
    static constexpr float kRise = 0.1f;        // how far the plug rises at full pressure

    bool isActive = false;
    bool isPopped = false;  // the plug is being squeezed out
    int layerPosition = 2;
    SceneObject* attachment = nullptr;  // what rises with the pressure: the plug
    // Template parts.
    SceneObject* hole = nullptr;
    SceneObject* effectSqueeze = nullptr;  // carries the EffectSqueeze
    float leftPressure = 0;
    float rightPressure = 0;
    std::string sLayerName;
    float lerpTarget = 0;  // follows the sum of the pressures, 0 to 2

    void Update(float dt) override;

    void PlaceFlatHead(int layerPos, const std::string& sLayer);
    void UpdatePositions();
    void PopStart();
    void PopPause();
    void PopEnd();
    void SelectedByPoreStrip();
    void AddTouchForce(float leftOffset, float rightOffset);
};

}  // namespace sq
