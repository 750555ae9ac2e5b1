/*
 * Runs a scene change in two halves: FadeOutStart stores the target scene and covers the screen,
 * FadeOutEnded loads it, then FadeInStart plays the reveal and FadeInEnd drops the cover.
 */
#include "shell/SceneFade.h"

#include "base/Names.h"
#include "core/AnimatorController.h"
#include "core/Log.h"
#include "level/TouchControl.h"
#include "shell/GameControl.h"
#include "shell/UIControl.h"

namespace sq {

void SceneFade::Awake() {
    animator_ = GetComponent<AnimatorController>();
}

void SceneFade::FadeInStart() {
    Log::Line("Fade In Started");
    panelFade->SetActive(true);
    animator_->Play(AnimState::UIFadeIn, UiLayer::Fades);
    GameControl::Touch()->StartLevel();
}

void SceneFade::FadeInEnd() {
    panelFade->SetActive(false);
}

void SceneFade::FadeOutStart(int setScene) {
    GameControl::Instance->SetCurrentScene(setScene);
    // While this panel is active, UIControl's Back key starts no second fade-out.
    panelFade->SetActive(true);
    animator_->Play(AnimState::UIFadeOut, UiLayer::Fades);
}

void SceneFade::FadeOutEnded() {
    GameControl::Instance->LoadScene();
}

}  // namespace sq
