#pragma once
// Steps every animation controller once per frame (frame step 7).
#include <cstddef>
#include <vector>

namespace sq {

class AnimatorController;

class Animation {
public:
    // Controllers register themselves when attached and leave when their object is removed.
    void Add(AnimatorController* controller);
    void Remove(AnimatorController* controller);
    // Controllers of inactive, disabled or removed objects stand still. One added during the
    // step (by an event) starts with the next frame.
    void Update(float dt);
    size_t controllerCount() const { return controllers_.size(); }

private:
    std::vector<AnimatorController*> controllers_;
    bool updating_ = false;
};

}  // namespace sq
