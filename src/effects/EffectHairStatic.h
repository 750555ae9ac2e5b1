#pragma once
// A hair strand that is not being pulled: the drawing on a static hair pore, which gets a random
// S-shaped curl and length when the pore is laid out, or a plucked hair that is given the bends of
// the strand it copies and thrown, spinning, to fall under gravity.
#include <string>
#include <vector>

#include "core/Component.h"
#include "effects/ThrownCopy.h"

namespace sq {

class EffectHairStatic : public Component {
public:
    std::vector<SceneObject*> parts;  // template: root first, each mounted on the one before
    float yScale = 1;                 // the hair's length
    // Template: a plucked copy's throw; its sideways speed is scaled by the strand's lean.
    ThrowSpeeds speeds;

    void ResetStaticHair(const std::string& sLayer);
    // Part idx's local bend in degrees, 0 <= a < 360.
    float getHairAngles(int idx) const;
    float getHairScale() const { return yScale; }
    void Place(int layerPhy, const std::string& layerSort, float lScale);
    void Reset(int idx, float lAngle);
    void Detach(float xDir);
};

}  // namespace sq
