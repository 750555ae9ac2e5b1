/*
 * Hands a component's routines to its object's engine, so `object` must be set before either call.
 */
#include "core/Component.h"

#include "core/Engine.h"
#include "core/SceneObject.h"

namespace sq {

void Component::StartRoutine(Routine routine) {
    engine().Schedule(routine.Release(), this);
}

Engine& Component::engine() const {
    return *object->engine;
}

}  // namespace sq
