#pragma once
// A thrown-off copy of a pore's contents, taken from the pool.
#include <string>

#include "core/Component.h"
#include "core/SceneObject.h"

namespace sq {

class EffectSqueezeStatic : public Component {
public:
    std::string sortLayer;

    void Place(int layerPhy, const std::string& layerSort) {
        object->SetLayer(layerPhy);
        sortLayer = layerSort;
    }
};

}  // namespace sq
