/*
 * Turns screen pixels into world points through the main camera, looked up afresh on each call, so
 * a result holds only until the camera moves.
 */
#include "effects/ToolReach.h"

#include "core/Camera.h"

namespace sq {

ToolReach ToolReach::OfMainCamera() {
    const Camera* camera = Camera::main();
    Vec2 low = camera->ScreenToWorldPoint({0, 0, 0}).xy();
    Vec2 high = camera
                    ->ScreenToWorldPoint({static_cast<float>(camera->pixelWidth()),
                                          static_cast<float>(camera->pixelHeight()), 0})
                    .xy();
    // A view from x -3 to 3 gives -2.7 to 2.7.
    return {{low.x + kEdge, low.y + kEdge}, {high.x - kEdge, high.y - kEdge}};
}

Vec2 ToolReach::WorldAt(Vec3 screen) {
    return Camera::main()->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
}

}  // namespace sq
