/*
 * Moves the options panel on and off the canvas and keeps its paired buttons in step with the
 * settings. Opening reads the current sound, finger and comfort state before the panel is placed,
 * and blocks touches until closing allows them again. Each setter both passes the choice on and
 * switches the buttons. CloseOptions only starts the way out; InactivateOptions must follow to
 * park the panel and bring back the main one that OpenOptions hid.
 */
#include "shell/OptionsMenu.h"

#include "base/Names.h"
#include "core/AnimatorController.h"
#include "core/Engine.h"
#include "core/Prefs.h"
#include "core/Ui.h"
#include "core/UiElement.h"
#include "level/TouchControl.h"
#include "shell/GameControl.h"
#include "shell/SoundManager.h"
#include "shell/StartMenu.h"
#include "shell/UIControl.h"

namespace sq {

namespace {
constexpr float kSoundOnVolume = 0.7f;
}  // namespace

void OptionsMenu::Awake() {
    animator_ = GetComponent<AnimatorController>();
}

void OptionsMenu::Update(float) {
    // A phone turned while the options are away: they stay just off the wider or narrower canvas.
    UiElement* options = panelOptions->GetComponent<UiElement>();
    // An x of exactly 0 is the open position set by OpenOptions, so a panel resting there is left
    // alone.
    if (options->anchoredPosition.x != 0)
        options->anchoredPosition.x = engine().ui().canvasSize().x;
}

void OptionsMenu::PlaceOffScreen() {
    optionsOpen_ = false;
    // The canvas width, not the window's pixels: anchored positions are canvas units, and the
    // two differ whenever the window is not 1080 pixels wide.
    panelOptions->GetComponent<UiElement>()->anchoredPosition.x = engine().ui().canvasSize().x;
}

void OptionsMenu::OpenOptions() {
    GetComponent<UIControl>()->MainPanel()->SetActive(false);
    bool soundOn = engine().prefs().GetFloat(PrefKey::Sound) > 0;
    // Each pair shows the button for the opposite state: with sound on, only the off button is
    // visible.
    btnSoundOff->SetActive(soundOn);
    btnSoundOn->SetActive(!soundOn);
    bool oneFinger = GameControl::Touch()->oneFingerMode;
    btnFingerOn->SetActive(!oneFinger);
    btnFingerOff->SetActive(oneFinger);
    ShowComfortButtons();
    panelOptions->GetComponent<UiElement>()->anchoredPosition = {0, 0};
    optionsOpen_ = true;
    animator_->Play(AnimState::UIOptionsIn, UiLayer::Menus);
    optionsCover->SetActive(false);
    GameControl::Touch()->SetCanTouch(false);
}

void OptionsMenu::CloseOptions() {
    optionsOpen_ = false;
    optionsCover->SetActive(true);
    animator_->Play(AnimState::UIOptionsOut, UiLayer::Menus);
    GameControl::Touch()->SetCanTouch(true);
}

void OptionsMenu::InactivateOptions() {
    PlaceOffScreen();
    GetComponent<UIControl>()->MainPanel()->SetActive(true);
}

void OptionsMenu::SetSound(int soundVal) {
    // Only 1 turns the sound on; any other value sets the volume to 0.
    bool on = soundVal == 1;
    btnSoundOff->SetActive(on);
    btnSoundOn->SetActive(!on);
    GameControl::Sound()->SetVolumeLevel(on ? kSoundOnVolume : 0.0f);
}

void OptionsMenu::SetFingerMode(bool fMode) {
    GameControl::Touch()->SetFingerMode(fMode);
    btnFingerOff->SetActive(fMode);
    btnFingerOn->SetActive(!fMode);
    // The first-run panel calls this too; its cards follow the choice.
    GetComponent<UIControl>()->menu->ShowFingerChoice(fMode);
}

void OptionsMenu::SetVibration(bool on) {
    GameControl::Instance->SetVibration(on);
    ShowComfortButtons();
}

void OptionsMenu::SetReducedMotion(bool on) {
    GameControl::Instance->SetReducedMotion(on);
    ShowComfortButtons();
}

void OptionsMenu::ShowComfortButtons() {
    // The flags are read back from the hub, so a setter must change them before this runs.
    const GameControl& game = *GameControl::Instance;
    btnVibrationOff->SetActive(game.vibration);
    btnVibrationOn->SetActive(!game.vibration);
    btnReducedMotionOff->SetActive(game.reducedMotion);
    btnReducedMotionOn->SetActive(!game.reducedMotion);
}

}  // namespace sq
