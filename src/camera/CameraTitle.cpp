/*
 * Frames the menu's view again whenever the camera's pixel size differs from the last one framed.
 */
#include "camera/CameraTitle.h"

#include "camera/SkinView.h"
#include "core/Camera.h"

namespace sq {

void CameraTitle::Start() {
    Update(0);
}

void CameraTitle::Update(float) {
    Camera* camera = GetComponent<Camera>();
    if (camera->pixelWidth() == viewWidth && camera->pixelHeight() == viewHeight) return;
    viewWidth = camera->pixelWidth();
    viewHeight = camera->pixelHeight();
    // The sky's share becomes pixels: a height of 1000 keeps 300 free.
    FrameSkinView(*camera, kViewWidth, kPoresTopY, kBottomMargin, kSkyShare * viewHeight);
}

}  // namespace sq
