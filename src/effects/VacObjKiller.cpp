/*
 * Hides any object that collides with it, without checking its tag.
 */
#include "effects/VacObjKiller.h"

namespace sq {

void VacObjKiller::OnCollisionEnter(SceneObject& other) {
    other.SetActive(false);
}

}  // namespace sq
