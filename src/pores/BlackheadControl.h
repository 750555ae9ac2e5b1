#pragma once
// A live blackhead: its plug slides out under a squeeze.
#include <string>

#include "core/Component.h"

namespace sq {

class BlackheadControl : public Component {
public:
    int layerPosition = 0;
    std::string sortLayer;
    float leftPressure = 0, rightPressure = 0;

    void InitializeBlackhead() {}
    void PlaceBlackhead(int layerPos, const std::string& sLayer) {
        layerPosition = layerPos;
        sortLayer = sLayer;
    }
    void AddTouchForce(float left, float right) {
        leftPressure = left;
        rightPressure = right;
    }
};

}  // namespace sq
