#pragma once
// A convex shape in its object's local space. Sprites set to be visible outside masks are not
// drawn where any enabled, active mask covers them. The mask itself is never drawn.
#include <vector>

#include "core/Component.h"
#include "core/Math.h"

namespace sq {

class SpriteMask : public Component {
public:
    std::vector<Vec2> points;  // convex, either winding

    // A size.x by size.y rectangle centred on `center`.
    void SetBox(Vec2 size, Vec2 center = {});

    void OnAttached() override;
    void OnDestroy() override;
};

}  // namespace sq
