#pragma once
// Draws a sprite at its object's world transform, placed by the sprite's pivot. Drawn while the
// component is enabled and its object is active in the hierarchy.
#include <memory>
#include <string>

#include "core/Component.h"
#include "core/Math.h"
#include "core/Texture.h"

namespace sq {

enum class MaskInteraction { None, VisibleOutsideMask };

class SpriteRenderer : public Component {
public:
    std::shared_ptr<Sprite> sprite;
    Rgba color;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    MaskInteraction maskInteraction = MaskInteraction::None;
    bool flipX = false;  // mirrors the sprite about its pivot

    // World corners of the sprite's quad (bottom-left, bottom-right, top-right, top-left) and the
    // matching texture coordinates (0..1, v down as in the texture). False when there is nothing
    // to draw.
    bool WorldQuad(Vec2 corners[4], Vec2 uvs[4]) const;

    void OnAttached() override;
    void OnDestroy() override;
};

}  // namespace sq
