/*
 * Draws one tinted, optionally textured rectangle as two triangles, flipping y on the way to SDL.
 */
#include "core/UiGraphic.h"

#include <SDL.h>

#include "core/Renderer.h"

namespace sq {

namespace {
Uint8 Byte(float v) {
    // Adding 0.5 rounds instead of truncating: 0.5 becomes 128.
    return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f);
}
}  // namespace

void UiGraphic::DrawQuad(Renderer& r, Texture* texture, UiRect rect, UiRect uv, Rgba color) {
    SDL_Color c{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    if (c.a == 0) return;
    // SDL counts y down from the top.
    float left = rect.min.x, right = rect.max.x;
    // In a 1920-high window, a rectangle reaching up to y 1900 gets top 20.
    float top = r.height - rect.max.y, bottom = r.height - rect.min.y;
    SDL_Vertex v[4] = {
        {{left, top}, c, {uv.min.x, uv.min.y}},
        {{right, top}, c, {uv.max.x, uv.min.y}},
        {{right, bottom}, c, {uv.max.x, uv.max.y}},
        {{left, bottom}, c, {uv.min.x, uv.max.y}},
    };
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    r.Geometry(texture, v, 4, kIndices, 6);
}

}  // namespace sq
