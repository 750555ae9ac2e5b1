#include "camera/SkinView.h"

#include "core/Camera.h"
#include "core/SceneObject.h"

namespace sq {

void FrameSkinView(Camera& camera, float margin) {
    float w = static_cast<float>(camera.pixelWidth());
    float h = static_cast<float>(camera.pixelHeight());
    if (w <= 0 || h <= 0) return;
    camera.backgroundColor = kViewBackground;
    camera.orthographicSize = kViewWidth / w * 0.5f * h;
    // Measured with the camera still at its old place; only differences and the offset of the
    // wanted line from the bottom matter, so the old y drops out.
    float a = camera.ScreenToWorldPoint({0, kBannerPixels, 0}).y;
    float b = camera.ScreenToWorldPoint({0, 0, 0}).y;
    float c = camera.ScreenToWorldPoint({0, h, 0}).y;
    float v = (b - a) + kSkinLineY - margin * (c - b);
    float e = camera.WorldToScreenPoint({0, v, 0}).y;
    Vec3 p = camera.object->position();
    p.y += kViewWidth / w * e;
    camera.object->SetPosition(p);
}

}  // namespace sq
