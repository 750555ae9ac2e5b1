#pragma once
// A live hair pore: dragging the hair pulls the skin after the finger until it plucks.
#include <string>

#include "core/Component.h"
#include "core/Math.h"

namespace sq {

class HairControl : public Component {
public:
    int layerPosition = 0;
    std::string sortLayer;
    bool pulling = false;
    Vec3 touchOffset;
    SceneObject* staticHair = nullptr;

    void InitializePore() {}
    void PlacePore(int layerPos, const std::string& sLayer) {
        layerPosition = layerPos;
        sortLayer = sLayer;
    }
    void StartHair() { pulling = true; }
    void EndHair() { pulling = false; }
    void AddForce(Vec3 offset) { touchOffset = offset; }
    void ResetHairEffect(SceneObject* effectHairStatic) { staticHair = effectHairStatic; }
};

}  // namespace sq
