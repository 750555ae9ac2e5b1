#pragma once
// A circle in its object's local space; the larger axis of the object's scale scales the radius.
#include "core/Collider2D.h"

namespace sq {

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    CircleCollider2D() : Collider2D(Shape::Circle) {}
};

}  // namespace sq
