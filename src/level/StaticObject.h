#pragma once
// The untouched look of a pimple, blackhead or hair pore that the level lays out, and the
// emptied look it shows once its live pore is done.
#include <array>
#include <string>

#include "core/Component.h"

namespace sq {

class StaticObject : public Component {
public:
    std::string objType;  // "Pimple", "Blackhead" or "Hair"
    int layerPosition = 0;
    // [0] the filling (for hair the static strand); [1] the emptied pore (for hair the opening).
    std::array<SceneObject*, 2> effectAttachments{};

    void PlaceStaticObj(int layerPos, const std::string& sortLayer);
    void ResetStaticObject(bool plucked);
    int getLayerPosition() const { return layerPosition; }
    SceneObject* getEffectObject(int idx) const { return effectAttachments[idx]; }
};

}  // namespace sq
