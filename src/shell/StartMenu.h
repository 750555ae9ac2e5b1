#pragma once
// The start menu with its level select, and the first-run choice of finger mode shown in its
// place until the player has confirmed one.
#include <memory>

#include "core/Component.h"

namespace sq {

class AnimatorController;
struct Sprite;
class UiElement;
class UiImage;

class StartMenu : public Component {
public:
    SceneObject* panelStart = nullptr;
    SceneObject* panelTouchType = nullptr;
    // The start menu's halves, placed for the window's shape every frame.
    UiElement* titleColumn = nullptr;
    UiElement* playColumn = nullptr;
    // The two choices of the first-run panel; the one in use is drawn lit.
    UiImage* cardOneFinger = nullptr;
    UiImage* cardTwoFinger = nullptr;
    // Faces of the picked finger choice and of the other one.
    std::shared_ptr<Sprite> choicePicked, choiceOther;

    void Awake() override;
    void Update(float dt) override;

    // The menu's panels for a scene that is starting: none in a level, else the start menu or,
    // on a first run, the finger-mode choice.
    void ShowPanels(bool inMenu);
    // Folded away, without its animation.
    void ResetLevelSelect();
    void LevelSelect();
    void LevelSelectBounce();
    void CloseTouchSelect();
    void ShowFingerChoice(bool oneFinger);

private:
    AnimatorController* animator_ = nullptr;
};

}  // namespace sq
