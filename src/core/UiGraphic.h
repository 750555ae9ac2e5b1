#pragma once
// What a UI element draws (an image or a text), its colour, and whether it catches presses.
// Sits on the same object as the element's UiElement.
#include "core/Component.h"
#include "core/Math.h"
#include "core/UiElement.h"

namespace sq {

class Renderer;
class Texture;
class Ui;
class UiElement;

class UiGraphic : public Component {
public:
    Rgba color;
    // A touch target takes presses at its rectangle, whatever its alpha, so a transparent
    // image can shield the buttons beneath it. Raw touches reach the game either way.
    bool raycastTarget = true;

    // tint is the button state's colour and the inherited alpha, multiplied into color.
    virtual void Draw(Ui& ui, Renderer& r, const UiElement& e, Rgba tint) = 0;

protected:
    // One axis-aligned quad: rect in bottom-left screen pixels, uv as (u0, v0)-(u1, v1) with v
    // from the top; texture nullptr draws a plain colour.
    static void DrawQuad(Renderer& r, Texture* texture, UiRect rect, UiRect uv, Rgba color);
};

}  // namespace sq
