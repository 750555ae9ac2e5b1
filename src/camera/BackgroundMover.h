#pragma once
// Keeps the backdrop under a travelling camera: the backdrop image jumps ahead in whole steps of
// its width, two ground tiles leapfrog each other, and the sky drifts at a fraction of the
// camera's speed (parallax), jumping to the camera when left too far behind. Works only while
// the camera moves (the camera switches it on and off), so shakes at rest move nothing.
// Lives on the backdrop image's object.
#include <array>

#include "core/Component.h"
#include "core/Engine.h"
#include "core/Math.h"

namespace sq {

class SceneObject;

class BackgroundMover : public Component {
public:
    float backgroundSize = 0;  // width of one step of the backdrop image
    SceneObject* cam = nullptr;
    Vec3 startPos;
    int xPosCounter = 0;  // steps moved; negative after backward jumps
    bool moveBG = false;
    Template groundTemplate;
    std::array<SceneObject*, 2> ground{};
    float groundSize = 0;   // width of one ground tile
    int groundIndex = 0;    // the tile that jumps next
    int groundCounter = 1;  // slot of the last tile placed
    Vec3 groundStartPos;
    float skySpeed = 0;  // fraction of the camera's motion the sky copies
    SceneObject* sky = nullptr;
    float skySize = 0;  // how far the camera may get ahead of the sky before it jumps
    Vec3 skyOrigin;
    Vec3 camLastPos;

    void Start() override;
    void Update(float dt) override;

    void BackgroundStart();
    void BackgroundStop();
    // Puts every layer back where it stood when the scene started.
    void ResetGroundIndex();
};

}  // namespace sq
