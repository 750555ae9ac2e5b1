#include "camera/SkinView.h"

#include <algorithm>

#include "core/Camera.h"
#include "core/SceneObject.h"

namespace sq {

void FrameSkinView(Camera& camera, float width, float poresTopY, float margin, float topPixels) {
    float w = static_cast<float>(camera.pixelWidth());
    float h = static_cast<float>(camera.pixelHeight());
    if (w <= 0 || h <= 0) return;
    camera.backgroundColor = kViewBackground;
    float unitsPerPixel = width / w;
    float poresPixels = h - topPixels - kBannerPixels - margin * h;
    if (poresPixels > 0)
        unitsPerPixel = std::max(unitsPerPixel, (poresTopY - kSkinLineY) / poresPixels);
    camera.orthographicSize = unitsPerPixel * 0.5f * h;
    // Measured with the camera still at its old place; only differences and the offset of the
    // wanted line from the bottom matter, so the old y drops out.
    float a = camera.ScreenToWorldPoint({0, kBannerPixels, 0}).y;
    float b = camera.ScreenToWorldPoint({0, 0, 0}).y;
    float c = camera.ScreenToWorldPoint({0, h, 0}).y;
    float v = (b - a) + kSkinLineY - margin * (c - b);
    float e = camera.WorldToScreenPoint({0, v, 0}).y;
    Vec3 p = camera.object->position();
    p.y += unitsPerPixel * e;
    camera.object->SetPosition(p);
}

}  // namespace sq
