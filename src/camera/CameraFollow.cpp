#include "camera/CameraFollow.h"

#include "camera/BackgroundMover.h"
#include "camera/SkinView.h"
#include "core/Camera.h"
#include "core/Engine.h"
#include "core/Ui.h"

namespace sq {

void CameraFollow::Start() {
    FrameView();
    finalSmoothedPos = object->position();
}

void CameraFollow::Update(float) {
    if (moveCam && cut) {
        if (step >= 1) {
            StopMove();
        } else {
            step = 1;
            finalSmoothedPos = targetPos;
            object->SetPosition(targetPos);
        }
    }
    const Camera* camera = GetComponent<Camera>();
    if (camera->pixelWidth() == viewWidth && camera->pixelHeight() == viewHeight) return;
    FrameView();
    // Only y changes with the screen; a running move or shake carries on at the new height.
    float y = object->position().y;
    finalSmoothedPos.y = y;
    startPos.y = y;
    targetPos.y = y;
}

void CameraFollow::FrameView() {
    Camera* camera = GetComponent<Camera>();
    viewWidth = camera->pixelWidth();
    viewHeight = camera->pixelHeight();
    FrameSkinView(*camera, kLevelViewWidth, kLevelPoresTopY, kBottomMargin,
                  kTopBarUnits * engine().ui().scale());
}

void CameraFollow::FixedUpdate(float dt) {
    if (moveCam && !cut) {
        currentDist = Distance(object->position(), targetPos) / maxDist;
        // Eases in while more than half of maxDist remains, then slows towards the target.
        currentSpeed = currentDist > 0.5f ? 1.1f - currentDist : currentDist + 0.01f;
        step += dt * currentSpeed * 5;
        if (step < 1) {
            finalSmoothedPos = Lerp(startPos, targetPos, step);
            object->SetPosition(finalSmoothedPos);
        } else {
            StopMove();
        }
    }
    if (shaking) {
        if (shakeDuration <= 0) {
            shaking = false;
            object->SetPosition(finalSmoothedPos);
            return;
        }
        object->SetPosition(finalSmoothedPos + engine().random.InsideUnitSphere() * shakeMagnitude);
        shakeDuration -= dt * dampingSpeed;
    }
}

void CameraFollow::AddShake(float shakeAmt) {
    shakeDuration += shakeAmt;
    // While a shake runs the camera stands off its rest position; keeping the rest position
    // makes overlapping shakes settle where the camera belongs, not where a shake threw it.
    if (!shaking) finalSmoothedPos = object->position();
    shaking = true;
}

void CameraFollow::StartMove(float tPos) {
    // finalSmoothedPos is the camera's position unless a shake is running, and then its rest
    // position: a move begun mid-shake must not carry the shake's offset along for good.
    startPos = shaking ? finalSmoothedPos : object->position();
    targetPos = {tPos, startPos.y, startPos.z};
    moveCam = true;
    background->GetComponent<BackgroundMover>()->BackgroundStart();
    step = 0;
}

void CameraFollow::StopMove() {
    moveCam = false;
    object->SetPosition(targetPos);
    // The rest position follows, so a shake still running settles on the target.
    finalSmoothedPos = targetPos;
    background->GetComponent<BackgroundMover>()->moveBG = false;
}

}  // namespace sq
