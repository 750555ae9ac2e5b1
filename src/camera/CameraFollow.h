#pragma once
// The level camera: frames the skin, glides sideways to the next set of pores when asked (with
// the backdrop scrolling along) and shakes on request. Lives on the object of the scene's Camera.
#include "core/Component.h"
#include "core/Math.h"

namespace sq {

class SceneObject;

class CameraFollow : public Component {
public:
    static constexpr float kBottomMargin = 0.13f;  // of the screen height, above the banner
    // The level bar's height in the interface's reference units: pores stay below it.
    static constexpr float kTopBarUnits = 236;

    float shakeDuration = 0;  // runs down by dampingSpeed a second; may end slightly below 0
    float shakeMagnitude = 0.25f;
    float dampingSpeed = 13.5f;
    Vec3 finalSmoothedPos;  // the rest position the camera shakes around
    Vec3 targetPos;
    Vec3 startPos;
    bool shaking = false;
    bool moveCam = false;
    // A move is a cut (while motion is reduced): the camera jumps to the target in its first
    // frame and the move ends the frame after, once the backdrop has followed.
    bool cut = false;
    SceneObject* background = nullptr;  // carries the BackgroundMover; same scene as the camera
    float step = 0;                     // progress of the move, 0 to 1
    float maxDist = 10;                 // scales the move's speed profile
    float currentDist = 0;
    float currentSpeed = 0;
    // Screen size the view was framed for, so a resized window is framed again.
    int viewWidth = 0;
    int viewHeight = 0;

    void Start() override;
    void Update(float dt) override;
    void FixedUpdate(float dt) override;

    void AddShake(float shakeAmt);
    void StartMove(float tPos);
    void StopMove();

private:
    void FrameView();
};

}  // namespace sq
