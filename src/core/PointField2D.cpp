/*
 * Registers the field with Physics, which holds a raw pointer until OnDestroy removes it.
 */
#include "core/PointField2D.h"

#include "core/Engine.h"
#include "core/Physics.h"

namespace sq {

void PointField2D::OnAttached() {
    engine().physics().Add(this);
}

void PointField2D::OnDestroy() {
    engine().physics().Remove(this);
}

}  // namespace sq
