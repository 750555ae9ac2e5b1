/*
 * Draws lines as textured strips with two vertices per point. ReserveRibbons fixes the buffer
 * sizes and triangles once; BuildRibbon and FoldRibbon then only overwrite vertex data in place,
 * so their strip and capacity must match the strips and points reserved.
 */
#include "effects/Ribbon.h"

#include <cmath>

#include "core/Texture.h"

namespace sq {

void ReserveRibbons(Mesh& mesh, int strips, int points) {
    mesh.vertices.assign(static_cast<size_t>(strips * points) * 2, Vec3{});
    mesh.uv.assign(mesh.vertices.size(), Vec2{});
    mesh.triangles.clear();
    mesh.triangles.reserve(static_cast<size_t>(strips * (points - 1)) * 6);
    for (int s = 0; s < strips; ++s)
        for (int i = 0; i + 1 < points; ++i) {
            // a and a + 1 are the two sides at this point, a + 2 and a + 3 those at the next.
            // Stopping one point early keeps separate strips unjoined.
            int a = 2 * (s * points + i);
            for (int k : {a, a + 1, a + 2, a + 1, a + 3, a + 2}) mesh.triangles.push_back(k);
        }
}

void BuildRibbon(Mesh& mesh, int strip, int capacity, const Vec2* points, const float* halfWidths,
                 const float* along, int n, const Sprite& sprite, RibbonLook look) {
    const Image& img = *sprite.texture->image;
    float tw = static_cast<float>(img.width), th = static_cast<float>(img.height);
    // The sprite's rectangle in texture coordinates, (0, 0) at the texture's bottom-left.
    float left = static_cast<float>(sprite.x) / tw, width = static_cast<float>(sprite.w) / tw;
    // Sprite rows count from the image's top: y 10 and h 30 in a height of 100 give a bottom of
    // 0.6.
    float bottom = 1 - static_cast<float>(sprite.y + sprite.h) / th;
    float height = static_cast<float>(sprite.h) / th;
    float u0 = left + look.u0 * width, u1 = left + look.u1 * width;
    Vec3* v = &mesh.vertices[static_cast<size_t>(strip * capacity) * 2];
    Vec2* uv = &mesh.uv[static_cast<size_t>(strip * capacity) * 2];
    for (int i = 0; i < capacity; ++i) {
        // Points past n repeat the last one, so the spare triangles have no area. n must be at
        // least 1.
        int p = i < n ? i : n - 1;
        // The line's direction here, from its neighbours: the cross-section is square to it.
        Vec2 d = points[p < n - 1 ? p + 1 : p] - points[p > 0 ? p - 1 : p];
        float len = d.Length();
        Vec2 across = len > 1e-6f ? Vec2{-d.y / len, d.x / len} : Vec2{1, 0};
        Vec2 side = across * halfWidths[p];
        Vec2 a = points[p] + side, b = points[p] - side;
        v[2 * i] = {b.x, b.y, 0};
        v[2 * i + 1] = {a.x, a.y, 0};
        float tv = bottom + Lerp(look.v0, look.v1, along[p]) * height;
        uv[2 * i] = {u0, tv};
        uv[2 * i + 1] = {u1, tv};
    }
}

// With every vertex at one spot the strip draws nothing, while its triangles stay ready for the
// next build.
void FoldRibbon(Mesh& mesh, int strip, int capacity) {
    Vec3* v = &mesh.vertices[static_cast<size_t>(strip * capacity) * 2];
    for (int i = 0; i < 2 * capacity; ++i) v[i] = {};
}

}  // namespace sq
