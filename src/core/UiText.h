#pragma once
// A text in DejaVu Sans, wrapped to the element's width and aligned inside its rectangle.
// The glyphs are rasterised white once per change of text, size, face, alignment or canvas scale
// and tinted when drawn, so colour changes and fades cost no rasterising. A scaled element (a
// bouncing button) stretches the rasterised text rather than redrawing it every frame.
#include <memory>
#include <string>

#include "core/Texture.h"
#include "core/Ui.h"
#include "core/UiGraphic.h"

namespace sq {

class UiText : public UiGraphic {
public:
    enum class Align { Left, Center, Right };
    enum class VAlign { Top, Middle, Bottom };

    std::string text;
    float fontSize = 48;  // reference-canvas pixels
    bool bold = false;
    Align alignment = Align::Left;
    VAlign verticalAlignment = VAlign::Middle;

    void Draw(Ui& ui, Renderer& r, const UiElement& e, Rgba tint) override;
    // How many times the glyphs were rasterised.
    int rasterCount() const { return rasterCount_; }

private:
    void Rasterise(Ui& ui, const TextLook& look);

    std::shared_ptr<Texture> texture_;
    TextLook made_;  // what texture_ was made from
    int rasterCount_ = 0;
};

}  // namespace sq
