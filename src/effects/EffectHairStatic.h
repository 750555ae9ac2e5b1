#pragma once
// A hair strand that is not being pulled: the static pore's hair, or a plucked one thrown away.
#include <string>

#include "core/Component.h"
#include "core/SceneObject.h"

namespace sq {

class EffectHairStatic : public Component {
public:
    std::string sortLayer;
    float lScale = 1;

    void Place(int layerPhy, const std::string& layerSort, float scale) {
        object->SetLayer(layerPhy);
        sortLayer = layerSort;
        lScale = scale;
    }
    void ResetStaticHair(const std::string& sLayer) { sortLayer = sLayer; }
};

}  // namespace sq
