#pragma once
// Pulls the dynamic bodies that have a collider on one of `layerMask`'s layers within `radius` of
// the object toward the object's position, every physics step.
#include <cstddef>

#include "core/Component.h"

namespace sq {

class PointField2D : public Component {
public:
    float force = 20;  // acceleration toward the point, world units per second squared
    float radius = 3;
    float drag = 1;  // damps the pulled bodies' velocity, so they fall in instead of orbiting
    int layerMask = 0;

    void OnAttached() override;
    void OnDestroy() override;

private:
    friend class Physics;
    size_t index_ = 0;
};

}  // namespace sq
