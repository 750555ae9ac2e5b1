#pragma once
// A burst of dirt: pieces with their own bodies, gathered at the burst's centre and thrown in
// random directions, sizes and spins; then the physics engine lets them fall.
#include <memory>
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Math.h"

namespace sq {

struct Sprite;

class ObjectExploder : public Component {
public:
    // Template settings.
    std::vector<SceneObject*> explodeObjects;
    Vec2 minSpeed, maxSpeed;
    float maxAngleVel = 0, minAngleVel = 0;
    float maxSize = 1, minSize = 1;
    std::vector<std::shared_ptr<Sprite>> dirtSprites;  // by dirt type: 0 hair, 1 pimple, 2 plug

    void Explode(int layerPhy, const std::string& layerSort, int dType);
    void ResetObject();
};

}  // namespace sq
