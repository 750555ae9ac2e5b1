/*
 * Registers the collider with Physics when attached and takes it out again when destroyed.
 */
#include "core/Collider2D.h"

#include "core/Engine.h"
#include "core/Physics.h"

namespace sq {

void Collider2D::OnAttached() {
    engine().physics().Add(this);
}

void Collider2D::OnDestroy() {
    engine().physics().Remove(this);
}

}  // namespace sq
