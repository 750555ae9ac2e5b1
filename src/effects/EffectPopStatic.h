#pragma once
// The thrown-off copy of a pimple's goo: one physics body whose blobs match the live goo's blobs
// by index. Taken from the pool when a pop ends, laid out like the live goo and thrown.
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Math.h"
#include "effects/ThrownCopy.h"

namespace sq {

class EffectPopStatic : public Component {
public:
    std::string sortLayer;
    std::vector<SceneObject*> parts;  // template: blobs, index-matched to EffectPop::parts
    ThrowSpeeds speeds;               // template: how the goo leaves the pore

    void Place(int layerPhy, const std::string& layerSort);
    void Reset(int idx, Vec3 pos, Vec3 scale);
    void Detach();
};

}  // namespace sq
