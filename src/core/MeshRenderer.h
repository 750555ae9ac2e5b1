#pragma once
// Draws a mesh at its object's world transform, textured and tinted.
#include <memory>
#include <string>

#include "core/Component.h"
#include "core/Math.h"
#include "core/Mesh.h"
#include "core/Texture.h"

namespace sq {

class MeshRenderer : public Component {
public:
    Mesh mesh;
    std::shared_ptr<Texture> texture;  // none: drawn in plain colour
    Rgba color;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    void OnAttached() override;
    void OnDestroy() override;
};

}  // namespace sq
