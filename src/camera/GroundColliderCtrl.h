#pragma once
// Hides the sprites that show where the ground colliders are while the scene is laid out; the
// objects and their colliders stay.
#include <vector>

#include "core/Component.h"

namespace sq {

class SceneObject;

class GroundColliderCtrl : public Component {
public:
    std::vector<SceneObject*> groundColliderObjects;  // each with a sprite

    void Start() override;
};

}  // namespace sq
