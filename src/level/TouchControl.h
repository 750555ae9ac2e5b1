#pragma once
// Turns the fingers on the screen into the work on one pore: finds the pore under a new touch,
// swaps a static pore for a live one, tracks the fingers and hands the selected pore its input
// every frame.
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Math.h"
#include "core/ObjectRef.h"

namespace sq {

class Collider2D;

class TouchControl : public Component {
public:
    // Touch slots count up from 0, so no finger has this id: a side never pressed matches none.
    static constexpr int kNoFinger = -1;

    int touchLeft = kNoFinger;
    int touchRight = kNoFinger;
    int touchCenter = kNoFinger;
    Vec2 touchOrigin;
    Vec2 touchOffset;
    Vec2 originLeft;
    Vec2 originRight;
    Vec2 leftOffset;
    Vec2 rightOffset;
    float touchMiddle = 0;
    bool pressLeft = false;
    bool pressRight = false;
    bool touchStarted = false;
    int layerMask = 0;
    // Weak: the hub outlives the level these point into.
    ObjectRef selectedObj;
    ObjectRef staticObject;
    bool plucked = false;
    std::string hitTag;
    bool oneFingerMode = false;
    bool popStarted = false;
    bool canTouch = false;

    // The hub's touch control; null while there is no hub.
    static TouchControl* OnHub();

    void Awake() override;
    void Update(float dt) override;

    Vec2 getTouchPosition(Vec2 touchPosition) const;
    void SetFingerMode(bool fm);
    void CheckTouch();
    void StartTouch();
    void EndTouch();
    void ApplyForce();
    void StartPop() { popStarted = true; }
    void TKZComplete();
    void SetCanTouch(bool tf);
    void StartLevel();

private:
    void OneFingerStep();
    void TwoFingerStep();
    // The two-finger step's parts, for one touch at its world point `p`.
    void FingerDown(int fingerId, Vec2 p);
    void TrackFinger(int fingerId, Vec2 p);
    void FingerUp(int fingerId);
    // CheckTouch's parts: the hit to take, and a static pore's swap for a live one from the pool
    // (false when the pool has none to give).
    SceneObject& ChooseHit() const;
    bool SwapForLive(SceneObject& hit, const char* live);
    void PutBackStatic();
    void ReleaseSides();

    std::vector<Collider2D*> hits_;  // reused by every hit test
};

}  // namespace sq
