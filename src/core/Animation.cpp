/*
 * Holds plain controller pointers and advances the active ones in the order they were added, while
 * letting a step add or remove controllers.
 */
#include "core/Animation.h"

#include <algorithm>

#include "core/AnimatorController.h"
#include "core/SceneObject.h"

namespace sq {

void Animation::Add(AnimatorController* controller) {
    controllers_.push_back(controller);
}

void Animation::Remove(AnimatorController* controller) {
    // During the step the slot is only emptied, so the walk keeps its place.
    if (updating_)
        std::replace(controllers_.begin(), controllers_.end(), controller,
                     static_cast<AnimatorController*>(nullptr));
    else
        std::erase(controllers_, controller);
}

void Animation::Update(float dt) {
    updating_ = true;
    // Walks by index because an Add during Advance may reallocate the vector; the fixed n leaves
    // newcomers out.
    for (size_t i = 0, n = controllers_.size(); i < n; ++i) {
        AnimatorController* c = controllers_[i];
        if (c && c->enabled && c->object->activeInHierarchy() && !c->object->removed())
            c->Advance(dt);
    }
    updating_ = false;
    std::erase(controllers_, nullptr);
}

}  // namespace sq
