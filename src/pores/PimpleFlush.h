#pragma once
// Squeezed skin reddens and shines: the pimple's mesh takes a red tint and a shine on its dome
// that grow with the squeeze and fade when it eases. It also keeps an upright mount on the crest
// for what should not lean with it.
#include "core/Component.h"

namespace sq {

class PimpleControl;
class PoreVariety;
class MeshRenderer;
class SpriteRenderer;

class PimpleFlush : public Component {
public:
    // How fast the flush follows the squeeze, per second.
    static constexpr float kFollow = 8;

    SceneObject* shine = nullptr;      // a highlight on the dome, set on the template
    SceneObject* crestRide = nullptr;  // kept on the crest, upright; set on the template
    float flush = 0;                   // 0 at rest, 1 under a full squeeze

    void Start() override;
    void Update(float dt) override;

private:
    PimpleControl* pimple_ = nullptr;
    MeshRenderer* mesh_ = nullptr;
    PoreVariety* variety_ = nullptr;  // the pore's own skin tint, if it has one
    SpriteRenderer* shineSprite_ = nullptr;
};

}  // namespace sq
