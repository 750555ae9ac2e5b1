#pragma once
// The vacuum's sink at the nozzle: whatever body touches it is gone (hidden until the pool hands
// it out again).
#include "core/Component.h"

namespace sq {

class VacObjKiller : public Component {
public:
    void OnCollisionEnter(SceneObject& other) override;
};

}  // namespace sq
