/*
 * Switches off only the sprite renderer of each listed object, once at Start.
 */
#include "camera/GroundColliderCtrl.h"

#include "core/SceneObject.h"
#include "core/SpriteRenderer.h"

namespace sq {

void GroundColliderCtrl::Start() {
    for (SceneObject* o : groundColliderObjects) o->GetComponent<SpriteRenderer>()->enabled = false;
}

}  // namespace sq
