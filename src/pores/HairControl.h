#pragma once
// A live hair pore: a patch of skin on the pore mesh with a strand rooted on its crest. Dragging
// the finger away from where it came down pulls the skin after it into a peak and stretches the
// strand; holding the pull at the pluck distance for a fraction of a second plucks the hair.
#include <string>

#include "core/Component.h"
#include "core/Math.h"
#include "pores/PoreMesh.h"

namespace sq {

class HairControl : public Component {
public:
    static constexpr float kSpringForce = 300;
    static constexpr float kDamping = 16.5f;
    static constexpr float kLean = 0.65f;
    // Only the arc between the feet hangs on springs.
    static constexpr int kFirstSpring = 2;
    static constexpr int kSprings = 5;
    // World units, the game's pluck reach: a pull held at 0.7 of it (1.225) or further runs the
    // pluck timer.
    static constexpr float kDetachDist = 1.75f;

    PoreMesh pore;
    float detachDist = kDetachDist;
    float timer = 0;  // the pluck at 1
    int layerPosition = 2;
    // Template parts.
    SceneObject* attachment = nullptr;  // the hair's root, riding the crest
    SceneObject* hole = nullptr;        // the pore opening
    SceneObject* effectHair = nullptr;  // carries the EffectHair, under the attachment
    std::string sLayerName;
    bool pulling = false;

    void Update(float dt) override;

    void InitializePore();
    void PlacePore(int layerPos, const std::string& sLayer);
    void ResetHairEffect(SceneObject* effectHairStatic);
    void StartHair();
    void EndHair();
    void AddForce(Vec3 touchOffset);
    void UpdatePositions(float dt);
    void UpdateAttachment();
    void TKZComplete();
};

}  // namespace sq
