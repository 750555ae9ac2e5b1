#pragma once
// A burst of dirt pieces thrown from a pore.
#include <string>

#include "core/Component.h"
#include "core/SceneObject.h"

namespace sq {

class ObjectExploder : public Component {
public:
    std::string sortLayer;
    int dirtType = 0;

    void Explode(int layerPhy, const std::string& layerSort, int dType) {
        object->SetLayer(layerPhy);
        sortLayer = layerSort;
        dirtType = dType;
    }
};

}  // namespace sq
