#include "camera/GroundColliderCtrl.h"

#include "core/SceneObject.h"
#include "core/SpriteRenderer.h"

namespace sq {

void GroundColliderCtrl::Start() {
    for (SceneObject* o : groundColliderObjects)
        if (auto* sprite = o->GetComponent<SpriteRenderer>()) sprite->enabled = false;
}

}  // namespace sq
