#pragma once
// Lays a placeholder over the strip at the bottom of the level's first view where the banner
// ad sits: 90 pixels tall for a sprite one unit high, 8 world units wide. Placed once, on the
// first frame, in world space, and gone once the real banner is up.
#include "core/Component.h"

namespace sq {

class SceneObject;

class BannerSim : public Component {
public:
    SceneObject* cam = nullptr;
    bool setO = true;  // the placement is still to be done

    void Update(float dt) override;
};

}  // namespace sq
