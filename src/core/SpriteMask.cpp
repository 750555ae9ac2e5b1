/*
 * Registers the mask with the renderer for its lifetime and can shape it as a box.
 */
#include "core/SpriteMask.h"

#include "core/Engine.h"
#include "core/Renderer.h"

namespace sq {

void SpriteMask::SetBox(Vec2 size, Vec2 center) {
    Vec2 h = size * 0.5f;
    // Counterclockwise from bottom-left: size {4, 2} around the origin runs from {-2, -1} to {2,
    // 1}.
    points = {center + Vec2{-h.x, -h.y}, center + Vec2{h.x, -h.y}, center + Vec2{h.x, h.y},
              center + Vec2{-h.x, h.y}};
}

void SpriteMask::OnAttached() {
    engine().renderer().Register(this);
}

void SpriteMask::OnDestroy() {
    engine().renderer().Unregister(this);
}

}  // namespace sq
