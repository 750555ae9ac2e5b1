#pragma once
// The options menu: sound, finger mode, vibration and reduced motion, each a pair of buttons of
// which the one that reads the current setting is shown. It slides in over the main panel and
// keeps the level beneath from being touched while it is open.
#include "core/Component.h"

namespace sq {

class AnimatorController;

class OptionsMenu : public Component {
public:
    SceneObject* panelOptions = nullptr;
    SceneObject* btnSoundOn = nullptr;
    SceneObject* btnSoundOff = nullptr;
    SceneObject* btnFingerOn = nullptr;
    SceneObject* btnFingerOff = nullptr;
    // btnVibrationOff is shown while vibration is on, btnReducedMotionOff while motion is reduced.
    SceneObject* btnVibrationOn = nullptr;
    SceneObject* btnVibrationOff = nullptr;
    SceneObject* btnReducedMotionOn = nullptr;
    SceneObject* btnReducedMotionOff = nullptr;
    SceneObject* optionsCover = nullptr;

    void Awake() override;
    void Update(float dt) override;

    void OpenOptions();
    void CloseOptions();
    void InactivateOptions();
    // Closed, just off the right edge of the canvas.
    void PlaceOffScreen();
    void SetSound(int soundVal);
    void SetFingerMode(bool fMode);
    void SetVibration(bool on);
    void SetReducedMotion(bool on);

    bool optionsOpen() const { return optionsOpen_; }

private:
    AnimatorController* animator_ = nullptr;
    bool optionsOpen_ = false;

    void ShowComfortButtons();
};

}  // namespace sq
