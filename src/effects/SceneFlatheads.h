#pragma once
// Sets up the scene of flathead pores: fills its pool (the thrown plugs and dirt bursts its
// flatheads spawn) and places every flathead, its row chosen by its height. Developer key A puts
// full pressure on every flathead still active and, released, pauses them all.
#include <vector>

#include "core/Component.h"

namespace sq {

class SceneFlatheads : public Component {
public:
    std::vector<SceneObject*> flatheads;  // template: each carries a FlatheadControl

    void Start() override;
    void Update(float dt) override;

    // The row of a flathead at world height y: lower on the skin is a nearer row.
    static int RowAt(float y);
};

}  // namespace sq
