#pragma once
// A flathead as the tool scene's tools see it: they press, pause, catch and refill it without
// knowing the pore, which lies above them. FlatheadControl is the one flathead.
#include <string>

namespace sq {

class FlatheadTarget {
public:
    virtual void PlaceFlatHead(int layerPos, const std::string& sLayer) = 0;
    virtual void PopPause() = 0;
    virtual void SelectedByPoreStrip() = 0;
    virtual void AddTouchForce(float leftOffset, float rightOffset) = 0;
    virtual void Refill() = 0;
    virtual bool finished() const = 0;

protected:
    ~FlatheadTarget() = default;
};

}  // namespace sq
