#include "camera/CameraFlatheads.h"

#include <algorithm>

#include "camera/SkinView.h"
#include "core/Camera.h"
#include "core/SceneObject.h"

namespace sq {

void CameraFlatheads::Start() {
    Update(0);
}

void CameraFlatheads::Update(float /*dt*/) {
    Camera* camera = GetComponent<Camera>();
    int w = camera->pixelWidth(), h = camera->pixelHeight();
    if ((w == viewWidth && h == viewHeight) || w <= 0 || h <= 0) return;
    viewWidth = w;
    viewHeight = h;
    camera->backgroundColor = kViewBackground;
    float byWidth = kViewWidth / static_cast<float>(w) * 0.5f * static_cast<float>(h);
    // The field's half height must fit in the part of the screen below and above its centre.
    float byField = kFieldHalfHeight / (2 * std::min(kFieldAt, 1 - kFieldAt));
    camera->orthographicSize = std::max(byWidth, byField);
    Vec3 p = camera->object->position();
    p.x = 0;
    float size = camera->orthographicSize;
    p.y = std::max(kFieldCentreY + (1 - 2 * kFieldAt) * size, kSkinBottomY + size);
    camera->object->SetPosition(p);
}

}  // namespace sq
