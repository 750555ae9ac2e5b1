#pragma once
// A live pimple: swells under a held squeeze until it pops.
#include <string>

#include "core/Component.h"

namespace sq {

class PimpleControl : public Component {
public:
    int layerPosition = 0;
    std::string sortLayer;
    float leftPressure = 0, rightPressure = 0;

    void InitializePimple() {}
    void PlacePimple(int layerPos, const std::string& sLayer) {
        layerPosition = layerPos;
        sortLayer = sLayer;
    }
    void AddTouchForce(float left, float right) {
        leftPressure = left;
        rightPressure = right;
    }
};

}  // namespace sq
