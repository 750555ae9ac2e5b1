/*
 * Draws a text as one tinted quad from a kept texture of white glyphs. Draw compares the look it
 * needs with the one its texture was made for, then asks the Ui for a texture shared under that
 * look, and calls Rasterise only when neither serves. Rasterise offers its result to the Ui in
 * turn.
 */
#include "core/UiText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>

#include "core/Renderer.h"
#include "core/Ui.h"

namespace sq {

void UiText::Draw(Ui& ui, Renderer& r, const UiElement& e, Rgba tint) {
    if (text.empty() || !ui.font(bold)) return;
    const UiFrame& f = e.frame();
    // Whole pixels, at least 1: fontSize 48 at canvas scale 0.5 gives 24. The element's own scale
    // stays out of the look, so a bounce keeps its texture.
    TextLook look{text, std::max(1, int(std::lround(fontSize * ui.scale()))),
                  std::max(1, int(std::lround(f.rectSize.x * ui.scale()))), bold, int(alignment)};
    // Pixels dropped after their upload are made again for a new renderer.
    auto lost = [&r](const std::shared_ptr<Texture>& t) {
        return t->image->rgba.empty() && !t->Made(r.sdl());
    };
    if (!texture_ || lost(texture_) || !(look == made_)) {
        made_ = look;
        texture_ = ui.SharedText(look);
        if (!texture_ || lost(texture_)) Rasterise(ui, look);
    }
    if (!texture_) return;

    // The element's own scale stretches the text; the canvas scale is already in the pixels.
    UiRect box = ui.ToScreen(f.CanvasRect());
    Vec2 size{texture_->image->width * std::fabs(f.scale.x),
              texture_->image->height * std::fabs(f.scale.y)};
    float x = box.min.x;
    if (alignment == Align::Center) x = box.center().x - size.x * 0.5f;
    if (alignment == Align::Right) x = box.max.x - size.x;
    // y grows upward. In a box from 100 to 200, a text 40 high starts at 130 for Middle, 160 for
    // Top and 100 for Bottom.
    float y = box.center().y - size.y * 0.5f;
    if (verticalAlignment == VAlign::Top) y = box.max.y - size.y;
    if (verticalAlignment == VAlign::Bottom) y = box.min.y;
    Rgba c{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    DrawQuad(r, texture_.get(), {{x, y}, {x + size.x, y + size.y}}, {{0, 0}, {1, 1}}, c);
    // Drawn by the GPU, text reads only the renderer's copy.
    if (!r.drawsFromPixels() && !texture_->image->rgba.empty() && texture_->Made(r.sdl()))
        texture_->DropPixels();
}

void UiText::Rasterise(Ui& ui, const TextLook& look) {
    texture_.reset();
    ++rasterCount_;

    // Line breaks may come as "\r\n"; the rasteriser wants plain "\n".
    std::string lines;
    lines.reserve(text.size());
    // "a\r\nb" becomes "a\nb", and a lone '\r' becomes a break too. Trailing breaks are cut
    // afterwards, since their empty lines would push the text off its alignment.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r')
            lines += text[i];
        else if (i + 1 >= text.size() || text[i + 1] != '\n')
            lines += '\n';
    }
    while (!lines.empty() && lines.back() == '\n') lines.pop_back();
    // A text of nothing but line breaks leaves texture_ null, and Draw then draws nothing.
    if (lines.empty()) return;

    TTF_Font* font = ui.font(bold);
    TTF_SetFontSize(font, look.pixelSize);
    TTF_SetFontWrappedAlign(font, alignment == Align::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                  : alignment == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_LEFT);
    // White glyphs multiplied by the draw colour give exactly that colour.
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(
        font, lines.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(look.wrapPixels));
    if (!s) return;
    Image img(s->w, s->h);
    // The surface's rows may be padded to its pitch; the image's are packed at w * 4 bytes.
    SDL_ConvertPixels(s->w, s->h, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_RGBA32,
                      img.rgba.data(), s->w * 4);
    SDL_FreeSurface(s);
    texture_ = std::make_shared<Texture>(std::move(img), "text");
    ui.ShareText(look, texture_);
}

}  // namespace sq
