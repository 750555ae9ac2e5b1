#pragma once
// The vacuum: a tool dragged over the skin with one finger. It follows the finger with an eased
// motion, docks on a flathead that comes under it, sucks on it with full pressure until the
// flathead is done, and lets the skin under it redden meanwhile. Dirt that enters its trigger
// turns suckable; the suction field it carries pulls suckable bodies to the nozzle, where the sink
// takes them. Put away, it lets its flathead go and waits at its park position; let go, it stays
// in view.
#include <memory>

#include "core/Component.h"
#include "core/Math.h"
#include "core/ObjectRef.h"

namespace sq {

class SpriteRenderer;

class VacuumControl : public Component {
public:
    static constexpr Vec3 kDock{0, 1.32f, 0};    // above the flathead: the nozzle's mouth on it
    static constexpr Vec3 kLiftOff{0, 0.3f, 0};  // less than it takes to reach the row above
    static constexpr float kArrival = 0.1f;
    static constexpr float kReddening = 7.5f;  // per second
    static constexpr Rgba kClear{0, 0, 0, 0};

    Vec3 targetPosition;
    float moveSpeed = 0;  // template: the follow's easing, per second
    bool attached = false;
    bool sucking = false;
    Vec3 touchOffset;
    SceneObject* vacuumForce = nullptr;  // template: carries the suction field
    SpriteRenderer* redness = nullptr;   // template: the reddened-skin overlay
    Rgba rednessColor;                   // template
    ObjectRef attachedObject;            // the flathead it docked on; empty once that is gone
    Vec3 parkPosition;  // template: where it waits while put away, and comes out again
    // Template: how far the vacuum reaches left and right of its pivot, below it and above it
    // (with the buttons over the skin); a vacuum let go is brought back that far into the view.
    float halfWidth = 0;
    float reachBelow = 0;
    float reachAbove = 0;

    void Start() override;
    void Update(float dt) override;
    void OnTriggerEnter(SceneObject& other) override;
    void OnTriggerExit(SceneObject& other) override;
    void OnActiveChanged(bool active) override;

    Vec2 getTouchPosition(Vec3 touchPosition) const;
    void MoveVacuum(float dt);
    // Undocks, lets the flathead go and waits at the park position, suction off.
    void PutAway();

private:
    Vec2 Pointer() const;
    // The offset that keeps the target where it is relative to the finger.
    Vec3 OffsetFromFinger() const;
    void Undock();
    // The target brought into the view, so that no part of the vacuum is off screen.
    Vec3 InView(Vec3 target) const;
    bool pressOnUi_ = false;  // the finger came down on a button, not on the skin
};

}  // namespace sq
