#pragma once
// The controller of one level scene: the tutorial on a first visit, sets of three or four static
// pores at fixed spots, and the move to the next set once a set is finished.
#include <array>
#include <string>

#include "core/Component.h"
#include "core/Math.h"

namespace sq {

struct Level;

class SceneControl : public Component {
public:
    SceneObject* cam = nullptr;
    std::array<Vec3, 4> porePositions{};
    int poreCount = 0;
    std::string sceneType;  // "Hair", "Pimple", "Blackhead" or "Jumble"
    std::array<std::string, 3> poreTypes;
    int levelScore = 0;
    Vec3 centerPos;
    SceneObject* tutorial = nullptr;
    float dir = 1;
    // How much of the tutorial's hand shows, 0 to 1: it fades out while a finger is on the level,
    // so it never plays over the squeeze, and comes back once nothing has touched for a while.
    float tutorialShown = 1;
    static constexpr float kHandReturn = 3;       // seconds untouched before it comes back
    static constexpr float kHandFadeOut = 0.15f;  // seconds
    static constexpr float kHandFadeIn = 0.5f;

    void Start() override;
    void Update(float dt) override;

    void PlacePores();
    float getNextPos();
    void ScorePoint();
    Routine WaitForMove();
    void MoveCam();
    void ShakeCam(float shakeAmount);
    void ChangeTouchType();

private:
    const Level* level_ = nullptr;   // the row of sceneType, null for an unknown kind
    float untouched_ = kHandReturn;  // seconds since a finger was last down

    bool OneFingerMode() const;
    void ShowTutorial();
};

}  // namespace sq
