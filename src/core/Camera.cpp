/*
 * Converts between screen pixels and world units around the object's position, and keeps the
 * renderer's camera list in step with attaching and destroying.
 */
#include "core/Camera.h"

#include <algorithm>

#include "core/Engine.h"
#include "core/Renderer.h"

namespace sq {

Camera* Camera::main() {
    // The list is in attach order, so of several usable cameras the earliest attached wins.
    for (Camera* c : Engine::Get().renderer().cameras)
        if (c->enabled && c->object->activeInHierarchy() && !c->object->removed()) return c;
    return nullptr;
}

int Camera::pixelWidth() const {
    return object->engine->renderer().width;
}
int Camera::pixelHeight() const {
    return object->engine->renderer().height;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    // With a height of 1000 and orthographicSize 5 this is 100, so 200 pixels right of the centre
    // is 2 units.
    float ppu = pixelsPerUnit();
    Vec3 p = object->position();
    return {p.x + (screen.x - pixelWidth() * 0.5f) / ppu,
            p.y + (screen.y - pixelHeight() * 0.5f) / ppu, screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    float ppu = pixelsPerUnit();
    Vec3 p = object->position();
    return {(world.x - p.x) * ppu + pixelWidth() * 0.5f,
            (world.y - p.y) * ppu + pixelHeight() * 0.5f, world.z - p.z};
}

void Camera::OnAttached() {
    engine().renderer().cameras.push_back(this);
}

void Camera::OnDestroy() {
    std::erase(engine().renderer().cameras, this);
}

}  // namespace sq
