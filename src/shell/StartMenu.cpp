#include "shell/StartMenu.h"

#include <utility>

#include "base/Names.h"
#include "core/AnimatorController.h"
#include "core/Engine.h"
#include "core/Prefs.h"
#include "core/Texture.h"
#include "core/Ui.h"
#include "core/UiElement.h"
#include "core/UiImage.h"
#include "level/TouchControl.h"
#include "shell/GameControl.h"
#include "shell/UIControl.h"

namespace sq {

void StartMenu::Awake() {
    animator_ = GetComponent<AnimatorController>();
}

void StartMenu::Update(float) {
    // Centres of the two columns' contents, in their own units: the title with the score badge,
    // PLAY with the level select that drops open below it (its shadow still on the canvas).
    constexpr float kTitleMiddle = 330, kPlayMiddle = -400;
    Vec2 canvas = engine().ui().canvasSize();
    bool landscape = canvas.x > canvas.y;
    titleColumn->anchoredPosition = landscape ? Vec2{-canvas.x / 4, -kTitleMiddle} : Vec2{};
    playColumn->anchoredPosition = landscape ? Vec2{canvas.x / 4, -kPlayMiddle} : Vec2{};
}

void StartMenu::ShowPanels(bool inMenu) {
    bool chosen = engine().prefs().HasKey(PrefKey::TouchTypeSelected);
    panelStart->SetActive(inMenu && chosen);
    panelTouchType->SetActive(inMenu && !chosen);
    if (inMenu && !chosen) ShowFingerChoice(GameControl::Touch()->oneFingerMode);
}

void StartMenu::ResetLevelSelect() {
    animator_->SetBool(AnimParam::LevelSelect, false);
    animator_->Play(AnimState::Idle, UiLayer::LevelSelect);
}

void StartMenu::LevelSelect() {
    animator_->SetBool(AnimParam::LevelSelect, !animator_->GetBool(AnimParam::LevelSelect));
}

void StartMenu::LevelSelectBounce() {
    if (GameControl::Instance->reducedMotion) return;
    animator_->Play(AnimState::UILevelSelectStart, UiLayer::Menus);
}

void StartMenu::CloseTouchSelect() {
    engine().prefs().SetInt(PrefKey::TouchTypeSelected, 1);
    panelTouchType->SetActive(false);
    panelStart->SetActive(true);
}

void StartMenu::ShowFingerChoice(bool oneFinger) {
    for (auto [card, lit] :
         {std::pair{cardOneFinger, oneFinger}, std::pair{cardTwoFinger, !oneFinger}}) {
        // The pick stands out in the bright face and a size up; the other one sinks back, grey.
        card->sprite = lit ? choicePicked : choiceOther;
        card->color = lit ? Rgba{1, 1, 1, 1} : Rgba{0.55f, 0.55f, 0.62f, 0.8f};
        card->object->localScale = lit ? Vec3{1.08f, 1.08f, 1} : Vec3{0.88f, 0.88f, 1};
    }
}

}  // namespace sq
