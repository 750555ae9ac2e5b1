#pragma once
// The thrown-off copy of a plug: one physics body whose sections match the live plug's by index.
// Taken from the pool when the plug pops, laid out where the live sections were and thrown up
// with a spin. Once it touches the vacuum it becomes something the vacuum can suck up.
#include <memory>
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Math.h"

namespace sq {

class EffectSqueezeBody;
struct Sprite;

class EffectSqueezeStatic : public Component {
public:
    std::string sortLayer;
    std::vector<SceneObject*> parts;  // template: index-matched to EffectSqueeze::parts
    // Set on the template where one mesh draws the sections: it is laid as the copy is thrown, so
    // the plug shows in the frame it pops.
    EffectSqueezeBody* body = nullptr;

    void Place(int layerPhy, const std::string& layerSort);
    void Reset(int idx, Vec3 pos, float angle, const std::shared_ptr<Sprite>& partSprite);
    void Detach();
    void OnTriggerEnter(SceneObject& other) override;
};

}  // namespace sq
