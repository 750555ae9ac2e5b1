#pragma once
// The pore strip: an adhesive strip brought down onto the skin with one finger, pressed on by
// dragging further down, and torn off by touching again and dragging up. Laying it on catches
// every flathead under it: each loses its plug and gets a pulled-out head below its centre.
// A cycle of five phases (approach, roll-out, stuck, pull, leave); nothing moves while no finger
// is down. A roll-out or pull never asks for more travel than the screen leaves the finger, and a
// strip put away comes back fresh at its park position.
#include <array>
#include <vector>

#include "core/Component.h"
#include "core/Math.h"

namespace sq {

class Collider2D;

class PorestripControl : public Component {
public:
    enum Phase { Approach = 1, Rollout, Stuck, Pull, Leave };
    static constexpr float kRate = 7.5f;          // the follow's easing, per second
    static constexpr float kApproachDrop = 3;     // the strip glides this far below the finger
    static constexpr float kLeaveDrop = 2.5f;     // and this far while it goes away
    static constexpr float kLeaveRise = 1;        // it is gone this far above the skin height
    static constexpr float kRolloutTravel = 3;    // the roll-out maps at most this much travel
    static constexpr float kRolloutGain = 0.34f;  // so 1/0.34 units of travel complete it
    static constexpr float kPullTravel = 4;
    static constexpr float kPullGain = 0.25f;
    static constexpr float kPullDone = 0.99f;
    static constexpr float kBottomDrop = 0.928f;  // how far the lower part slides down
    static constexpr Vec2 kCatchBox{1.75f, 2.25f};
    static constexpr Vec3 kHeadMount{0, -0.295f, 0};
    static constexpr float kMarkSquash = 0.5f;  // a rolled-in strip is about half as tall
    static constexpr size_t kMostCaught = 16;   // far more flatheads than fit under the strip

    SceneObject* stripBottom = nullptr;  // template
    SceneObject* stripMask = nullptr;    // template
    std::array<Vec3, 2> startPositions;  // rest local positions: [0] the mask, [1] the bottom
    Vec3 rolloutPosition;                // template: its y is the skin height
    Vec3 targetPos;
    float rolloutStartY = 0;
    int stripPhase = Approach;
    int poreLayerMask = 0;                  // template: the flatheads' layer
    std::vector<SceneObject*> pulledHeads;  // template
    SceneObject* puller = nullptr;          // template: the pull tab
    Vec3 pullStartPosition;                 // template
    Vec3 pullEndPosition;                   // template
    Vec3 parkPosition;  // template: where it waits, and comes back when put away
    // Template: sprites on the strip, each put where a flathead was caught, drawn in to fit the
    // strip once it is rolled in, so that it shows what it took until its next roll-out.
    std::vector<SceneObject*> caughtMarks;

    void Start() override;
    void Update(float dt) override;
    void OnActiveChanged(bool active) override;

    Vec2 getTouchPosition(Vec3 touchPosition) const;
    void DetectFlatheads();
    // Back at the park position, rolled in, ready for a new approach.
    void PutAway();
    // The marks of the last catch put away.
    void ClearMarks();

private:
    // Follows the finger `drop` below it; the strip's new world position.
    Vec3 Follow(Vec2 p, float drop, float dt);
    void RollOut(Vec2 p);
    void PullOff(Vec2 p);
    std::vector<Collider2D*> hits_;  // reserved: a catch allocates nothing
    bool pressOnUi_ = false;         // the finger came down on a button, not on the skin
};

}  // namespace sq
