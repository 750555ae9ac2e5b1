#pragma once
// An orthographic camera looking down -z at its object's position. Screen positions are pixels
// with the origin at the bottom-left, y up.
#include "core/Component.h"
#include "core/Math.h"

namespace sq {

class Camera : public Component {
public:
    float orthographicSize = 5;  // half the view's height in world units
    Rgba backgroundColor{0.1f, 0.1f, 0.1f, 1};

    // The camera that draws the scene: the first active one.
    static Camera* main();

    int pixelWidth() const;
    int pixelHeight() const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    float pixelsPerUnit() const { return pixelHeight() / (2 * orthographicSize); }

    void OnAttached() override;
    void OnDestroy() override;
};

}  // namespace sq
