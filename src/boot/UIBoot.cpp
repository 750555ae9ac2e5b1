/*
 * Moves the boot screen along by time: other code counts steps with IncrementBootStep, and Update
 * lets the bar catch up with that count. When the bar reaches totalBootSteps the fade-out plays,
 * and FaceOutComplete then starts the game. The data step begins in FadeInComplete, or in debug
 * mode with the boot button.
 */
#include "boot/UIBoot.h"

#include <algorithm>

#include "boot/AppManager.h"
#include "core/AnimatorController.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/UiImage.h"
#include "core/UiText.h"

namespace sq {

UIBoot* UIBoot::instance = nullptr;

void BootLog(std::string_view line, std::string_view onScreen) {
    Log::Line(line);
    if (AppManager::instance && AppManager::instance->debugMode && UIBoot::instance)
        UIBoot::instance->BootMessage(std::string(onScreen.empty() ? line : onScreen));
}

void UIBoot::Awake() {
    instance = this;
    engine().SurviveLoads(object);
}

void UIBoot::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UIBoot::Start() {
    bool debug = AppManager::instance && AppManager::instance->debugMode;
    if (btnBoot) btnBoot->SetActive(debug);
    if (panelDataFailed) panelDataFailed->SetActive(false);
    bootProgressBar->fillAmount = 0;
    FadeInStart();
}

void UIBoot::Update(float dt) {
    if (bootPercent < bootStep) {
        // At the default 2.5 steps per second one step takes 0.4 s, and all three take 1.2 s.
        bootPercent += dt * bootSpeed;
        // The last frame can overshoot, say to 3.04 of 3, hence the clamp.
        bootProgressBar->fillAmount = std::clamp(bootPercent / totalBootSteps, 0.0f, 1.0f);
    }
    if (bootPercent >= totalBootSteps) BootComplete();
}

void UIBoot::BootMessage(const std::string& bootMessage) {
    bootTxt->text += bootMessage + "\r\n";
}

void UIBoot::FadeInStart() {
    GetComponent<AnimatorController>()->Play(kFadeInState);
}

void UIBoot::FadeOutStart() {
    GetComponent<AnimatorController>()->Play(kFadeOutState);
}

void UIBoot::FadeInComplete() {
    if (!AppManager::instance->debugMode) AppManager::instance->BootDataStart();
}

void UIBoot::FaceOutComplete() {
    AppManager::instance->BootGame();
    // Hidden with the frame that brings in the menu scene, whose own fade then covers the
    // screen: hidden at once, one frame would show neither.
    engine().Post([this] { object->SetActive(false); }, 0, object->ref());
}

void UIBoot::ButtonPressBoot() {
    AppManager::instance->BootDataStart();
    if (btnBoot) btnBoot->SetActive(false);
}

void UIBoot::BootComplete() {
    FadeOutStart();
    // Ends the updates: bootPercent stays at the total, so Update would otherwise start the
    // fade-out again every frame.
    enabled = false;
}

void UIBoot::ShowDataFailure(const std::string& what) {
    txtDataFailed->text =
        "Your saved data could not be opened.\n" + what +
        "\n\nStart fresh to play on. A file that cannot be read is kept beside the new one.";
    panelDataFailed->SetActive(true);
}

void UIBoot::HideDataFailure() {
    panelDataFailed->SetActive(false);
}

void UIBoot::ButtonPressStartFresh() {
    // If the old file cannot be moved, the notice stays up and AppManager replaces its text with
    // the new reason.
    AppManager::instance->StartFresh();
}

}  // namespace sq
