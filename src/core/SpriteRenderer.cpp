/*
 * Registers with the renderer while attached and turns a sprite into a world-space quad. WorldQuad
 * puts the pivot at the object's origin, applies flip, scale, rotation and position in that order,
 * and pairs each corner with its texture coordinate.
 */
#include "core/SpriteRenderer.h"

#include "core/Engine.h"
#include "core/Renderer.h"

namespace sq {

bool SpriteRenderer::WorldQuad(Vec2 corners[4], Vec2 uvs[4]) const {
    // Guards the pointers followed and the divisions below; on false neither array has been
    // written.
    if (!sprite || !sprite->texture || sprite->w <= 0 || sprite->h <= 0) return false;
    const Image& img = *sprite->texture->image;
    if (img.width <= 0 || img.height <= 0 || sprite->pixelsPerUnit <= 0) return false;

    float w = sprite->worldWidth(), h = sprite->worldHeight();
    float left = -sprite->pivotX * w, right = left + w;
    float bottom = -sprite->pivotY * h, top = bottom + h;
    // The uvs stay with their corners, so negating x mirrors the picture: width 2 with pivotX 0.25
    // turns -0.5..1.5 into 0.5..-1.5.
    if (flipX) {
        left = -left;
        right = -right;
    }
    // One walk of the parent chain for all four corners.
    Vec3 p = object->position();
    Vec3 s = object->lossyScale();
    float deg = object->rotation();
    float c = std::cos(deg * kDeg2Rad), sn = std::sin(deg * kDeg2Rad);
    auto place = [&](float x, float y) {
        x *= s.x;
        y *= s.y;
        return Vec2{p.x + x * c - y * sn, p.y + x * sn + y * c};
    };
    corners[0] = place(left, bottom);
    corners[1] = place(right, bottom);
    corners[2] = place(right, top);
    corners[3] = place(left, top);

    float u0 = static_cast<float>(sprite->x) / img.width;
    float u1 = static_cast<float>(sprite->x + sprite->w) / img.width;
    // Image height 64, y 16 and h 32 give vTop 0.25 and vBottom 0.75.
    float vTop = static_cast<float>(sprite->y) / img.height;
    float vBottom = static_cast<float>(sprite->y + sprite->h) / img.height;
    uvs[0] = {u0, vBottom};
    uvs[1] = {u1, vBottom};
    uvs[2] = {u1, vTop};
    uvs[3] = {u0, vTop};
    return true;
}

void SpriteRenderer::OnAttached() {
    engine().renderer().Register(this);
}

void SpriteRenderer::OnDestroy() {
    engine().renderer().Unregister(this);
}

}  // namespace sq
