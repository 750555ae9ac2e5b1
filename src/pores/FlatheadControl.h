#pragma once
// A flathead: a pore with a short, pale plug in its opening that tools work out, not fingers.
// Its skin does not deform; it only smooths the pressure the tools put on it. At 0.95 or more the
// plug is pushed out, below that it coasts to a stop, and the plug rises a little as the pressure
// builds. Once the plug pops the pore is done: its collider goes off and it takes no more pressure.
// A pore whose plug is gone, popped or caught by the strip, shows it: the opening wide and dark,
// the skin round it red at first, then settling.
#include <string>

#include "base/FlatheadTarget.h"
#include "core/Component.h"
#include "core/Math.h"

namespace sq {

class FlatheadControl : public Component, public FlatheadTarget {
public:
    static constexpr float kPopPressure = 0.95f;
    static constexpr float kPressureRate = 10;  // per second
    static constexpr float kRise = 0.1f;        // how far the plug rises at full pressure
    static constexpr float kSettle = 2.5f;      // seconds for the fresh red to settle
    static constexpr float kSettled = 0.3f;     // what is left of it then
    static constexpr float kOpenScale = 1.35f;  // the emptied opening, against the plugged one
    static constexpr Rgba kOpenTint{0.5f, 0.33f, 0.33f, 1};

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
    float lerpTarget = 0;          // follows the sum of the pressures, 0 to 2
    SceneObject* flush = nullptr;  // template, with a sprite: the reddened skin round the opening
    Rgba flushColor;               // template: its colour when the plug has just left
    float openedFor = -1;          // seconds since the plug left; -1 while it is in

    void Update(float dt) override;

    void PlaceFlatHead(int layerPos, const std::string& sLayer) override;
    void UpdatePositions();
    void PopStart();
    void PopPause() override;
    void PopEnd();
    void SelectedByPoreStrip() override;
    void AddTouchForce(float leftOffset, float rightOffset) override;
    // The plug is gone, whichever way: the pore is shown open.
    void Open();
    // A fresh pore in the same place, plugged anew, for another round.
    void Refill() override;
    // Popped or caught: no tool has anything more to do here.
    bool finished() const override;
};

}  // namespace sq
