/*
 * Draws the element's rectangle with its sprite's region of the texture, cutting position and u by
 * the same fill so a partial image is cropped, not squeezed.
 */
#include "core/UiImage.h"

#include "core/Ui.h"

namespace sq {

void UiImage::Draw(Ui& ui, Renderer& r, const UiElement& e, Rgba tint) {
    float fill = Clamp01(fillAmount);
    if (fill <= 0) return;
    UiRect rect = ui.ToScreen(e.frame().CanvasRect());
    // With fill 0.25, a rectangle from x 200 to 600 ends at 300.
    rect.max.x = rect.min.x + rect.size().x * fill;
    Rgba c{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};

    Texture* texture = nullptr;
    UiRect uv{{0, 0}, {1, 1}};
    if (sprite && sprite->texture) {
        const Image& img = *sprite->texture->image;
        texture = sprite->texture.get();
        // The pixel sizes divide below, so an empty image draws nothing.
        if (img.width <= 0 || img.height <= 0) return;
        uv.min = {float(sprite->x) / img.width, float(sprite->y) / img.height};
        uv.max = {float(sprite->x + sprite->w) / img.width,
                  float(sprite->y + sprite->h) / img.height};
        uv.max.x = uv.min.x + (uv.max.x - uv.min.x) * fill;
    }
    DrawQuad(r, texture, rect, uv, c);
}

}  // namespace sq
