#pragma once
// The level camera: moves to the next set of pores and shakes on request.
#include "core/Component.h"

namespace sq {

class CameraFollow : public Component {
public:
    void StartMove(float /*tPos*/) {}
    void AddShake(float /*shakeAmt*/) {}
};

}  // namespace sq
