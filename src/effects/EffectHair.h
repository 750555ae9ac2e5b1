#pragma once
// The live strand on a hair pore. It takes over the curl and length of the static hair it
// replaces, stretches and straightens the harder the skin under it is pulled, springs back to its
// curl when the finger lets go, and on the pluck throws a copy of itself and a burst of dirt and
// hides.
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Math.h"

namespace sq {

class EffectHair : public Component {
public:
    std::vector<SceneObject*> parts;  // template: root first; the last is the tip
    // The rest bend of each part in degrees, 0 <= a < 360, as read from the static hair.
    std::vector<float> deformedAngles = std::vector<float>(6, 0.0f);
    Vec3 growSize{1, 1, 1};  // template: the scale a pulled strand stretches toward
    float yScale = 1;
    float pullSpeed = 0;  // the hair pore's crest displacement while it is pulled
    int layerPos = 0;
    bool reform = true;  // spring back to the rest bends; false: follow the pull

    void Update(float dt) override;

    void ResetHair(SceneObject* staticHair, const std::string& sLayer, int lPos);
    void PullHair(float dt);
    void ReformHair(float dt);
    void PluckHair();
};

}  // namespace sq
