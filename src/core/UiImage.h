#pragma once
// A sprite, or a plain colour when there is none, stretched over the element's rectangle.
// fillAmount shows the left part only: 0.25 draws the left quarter of the rectangle with the left
// quarter of the sprite (progress bars).
#include <memory>

#include "core/Texture.h"
#include "core/UiGraphic.h"

namespace sq {

class UiImage : public UiGraphic {
public:
    std::shared_ptr<Sprite> sprite;
    float fillAmount = 1;

    void Draw(Ui& ui, Renderer& r, const UiElement& e, Rgba tint) override;
};

}  // namespace sq
