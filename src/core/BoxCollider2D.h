#pragma once
// An axis-aligned box in its object's local space (rotated and scaled with the object).
#include "core/Collider2D.h"

namespace sq {

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};
    BoxCollider2D() : Collider2D(Shape::Box) {}
};

}  // namespace sq
