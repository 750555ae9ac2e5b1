/*
 * Scrolls three layers against the camera, each by its own rule. Start places the two ground tiles
 * and records the positions that ResetGroundIndex later restores. Update does nothing until
 * BackgroundStart sets moveBG, and then compares the camera with each layer once a frame.
 */
#include "camera/BackgroundMover.h"

#include "core/Camera.h"
#include "core/SceneObject.h"

namespace sq {

void BackgroundMover::Start() {
    cam = Camera::main()->object;
    startPos = object->position();
    for (int i = 0; i < 2; ++i) {
        ground[i] = engine().Instantiate(groundTemplate);
        ground[i]->SetPosition({groundSize * i, 0, 0});
        ground[i]->SetRotation(0);
    }
    groundStartPos = ground[0]->position();
    skyOrigin = sky->position();
    camLastPos = cam->position();
}

void BackgroundMover::Update(float) {
    if (!moveBG) return;
    Vec3 c = cam->position();

    float bx = object->position().x;
    // At most one step a frame; x is worked out from the counter, so no rounding builds up.
    if (c.x >= bx + backgroundSize) {
        ++xPosCounter;
        object->SetPosition({backgroundSize * xPosCounter, startPos.y, startPos.z});
    } else if (c.x <= bx - backgroundSize) {
        --xPosCounter;
        object->SetPosition({backgroundSize * xPosCounter, startPos.y, startPos.z});
    }

    sky->SetPosition(sky->position() + (c - camLastPos) * skySpeed);

    SceneObject* tile = ground[groundIndex];
    // With groundSize 10 the tiles start at 0 and 10. At camera x 10 the first goes to 20, at 20
    // the second goes to 30. Tiles only jump forward.
    if (c.x >= tile->position().x + groundSize) {
        ++groundCounter;
        tile->SetPosition({groundSize * groundCounter, groundStartPos.y, groundStartPos.z});
        groundIndex = (groundIndex + 1) % static_cast<int>(ground.size());
    }

    Vec3 s = sky->position();
    if (c.x > s.x + skySize) {
        s.x = c.x;
        sky->SetPosition(s);
    }

    camLastPos = c;
}

void BackgroundMover::BackgroundStart() {
    moveBG = true;
    // The sky only copies motion made from now on, not what happened while the mover was off.
    camLastPos = cam->position();
}

void BackgroundMover::BackgroundStop() {
    moveBG = false;
}

void BackgroundMover::ResetGroundIndex() {
    xPosCounter = 0;
    groundIndex = 0;
    // Tile 1 stands in slot 1, so the next jump goes to slot 2.
    groundCounter = 1;
    ground[0]->SetPosition(groundStartPos);
    ground[1]->SetPosition({groundSize, groundStartPos.y, groundStartPos.z});
    sky->SetPosition(skyOrigin);
    object->SetPosition(startPos);
}

}  // namespace sq
