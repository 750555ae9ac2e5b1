#include "shell/UIControl.h"

#include <sstream>

#include "ads/AdManager.h"
#include "core/AnimatorController.h"
#include "core/Engine.h"
#include "core/Input.h"
#include "core/Log.h"
#include "core/Prefs.h"
#include "core/Ui.h"
#include "core/UiButton.h"
#include "core/UiElement.h"
#include "core/UiImage.h"
#include "core/UiText.h"
#include "core/UrlOpener.h"
#include "level/TouchControl.h"
#include "shell/GameControl.h"
#include "shell/SoundManager.h"

namespace sq {

UIControl* UIControl::Instance = nullptr;

namespace {

constexpr float kSoundOnVolume = 0.7f;
// The rate prompt waits for a run of this many points, then for an ad counter in the window,
// so it never comes right before or after an ad break.
constexpr int kRatePoints = 200;
constexpr int kRateAdCountMin = 6;
constexpr int kRateAdCountMax = 29;

struct LevelInfo {
    const char* key;
    const char* title;
    const char* label;
};
// By scene number 1 to 4.
constexpr LevelInfo kLevels[] = {
    {"LevelScore1", "Pluck", "Pluck Score: "},
    {"LevelScore2", "Pop", "Pop Score: "},
    {"LevelScore3", "Squeeze", "Squeeze Score: "},
    {"LevelScore4", "Jumble", "Jumble Score: "},
};
const LevelInfo* Level(int scene) {
    return scene >= 1 && scene <= 4 ? &kLevels[scene - 1] : nullptr;
}

// A hub built without part of its interface (a test hub, a trimmed scene) still plays.
void Show(SceneObject* o, bool shown) {
    if (o) o->SetActive(shown);
}
void SetText(UiText* t, std::string text) {
    if (t) t->text = std::move(text);
}
std::string TotalText(int total) {
    return "Total Score: " + std::to_string(total);
}

// Colour and touch-target state of one visible part of the ad break.
void SetAdPart(UiGraphic* g, float alpha) {
    if (!g) return;
    g->color = {1, 1, 1, alpha};
    g->raycastTarget = alpha > 0;
}

}  // namespace

void UIControl::Awake() {
    // A copy brought by a reloaded "Main" stays unregistered and goes with its hub.
    if (!Instance) Instance = this;
    animator_ = GetComponent<AnimatorController>();
}

void UIControl::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void UIControl::Update(float) {
    Input& in = engine().input();
    if (!in.GetKeyDown("Escape") && !in.GetKeyDown("AC Back")) return;
    // Back closes the options first; in a level it leaves for the menu like the back button,
    // unless a fade already covers the screen.
    if (optionsOpen_) {
        CloseOptions();
    } else if (CurrentScene() != 0 && !(panelFade && panelFade->activeSelf())) {
        FadeOutStart(0);
    }
}

int* UIControl::LevelScore(int scene) {
    switch (scene) {
        case 1:
            return &scorePluck;
        case 2:
            return &scorePop;
        case 3:
            return &scoreSqueeze;
        case 4:
            return &scoreRand;
        default:
            return nullptr;
    }
}

int UIControl::CurrentScene() const {
    return GameControl::Instance ? GameControl::Instance->getCurrentScene() : 0;
}

TouchControl* UIControl::Touch() const {
    return GameControl::Instance ? GameControl::Instance->GetComponent<TouchControl>() : nullptr;
}

SoundManager* UIControl::Sound() const {
    return GameControl::Instance ? GameControl::Instance->GetComponent<SoundManager>() : nullptr;
}

SceneObject* UIControl::MainPanel() const {
    return CurrentScene() != 0 ? panelGame : panelStart;
}

void UIControl::InitializeUI() {
    FadeInStart();
    Prefs& prefs = engine().prefs();
    if (CurrentScene() != 0) {
        Show(panelStart, false);
        Show(panelGame, true);
        Show(panelRate, false);
        Show(panelTouchType, false);
    } else {
        bool chosen = prefs.HasKey("TouchTypeSelected");
        Show(panelStart, chosen);
        Show(panelTouchType, !chosen);
        if (!chosen) ShowFingerChoice(Touch() && Touch()->oneFingerMode);
        Show(panelGame, false);
        Show(panelRate, false);
    }
    HideAdPanel();
    PlaceOptionsOffScreen();
    if (UiElement* e = panelOptions ? panelOptions->GetComponent<UiElement>() : nullptr) {
        std::ostringstream line;
        line << e->anchoredPosition.x << " , " << e->anchoredPosition.y;
        Log::Line(line.str());
    }
    if (animator_) {
        animator_->SetBool("LevelSelect", false);
        animator_->Play("Idle", 1);
    }
    if (!(AdManager::instance && AdManager::instance->playAds)) DisableAdPanel();
    LoadScores();
    SetGamePanel();
}

void UIControl::PlaceOptionsOffScreen() {
    optionsOpen_ = false;
    UiElement* e = panelOptions ? panelOptions->GetComponent<UiElement>() : nullptr;
    // The canvas width, not the window's pixels: anchored positions are canvas units, and the
    // two differ whenever the window is not 1080 pixels wide.
    if (e) e->anchoredPosition.x = engine().ui().canvasSize().x;
}

void UIControl::LoadScores() {
    Prefs& prefs = engine().prefs();
    for (int scene = 1; scene <= 4; ++scene)
        if (prefs.HasKey(Level(scene)->key)) *LevelScore(scene) = prefs.GetInt(Level(scene)->key);
    if (prefs.HasKey("ScoreTotal")) scoreTotal = prefs.GetInt("ScoreTotal");
    SetText(txtScoreStart, TotalText(scoreTotal));
    if (!prefs.HasKey("Rated")) prefs.SetInt("Rated", 0);
}

void UIControl::SaveScores() {
    Prefs& prefs = engine().prefs();
    for (int scene = 1; scene <= 4; ++scene) prefs.SetInt(Level(scene)->key, *LevelScore(scene));
    prefs.SetInt("ScoreTotal", scoreTotal);
}

void UIControl::SetGamePanel() {
    int scene = CurrentScene();
    if (const LevelInfo* level = Level(scene)) {
        SetText(txtTitle, level->title);
        SetText(txtScoreLevel, level->label + std::to_string(*LevelScore(scene)));
    } else {
        SetText(txtTitle, "Hello World");
        SetText(txtScoreLevel, "Score: 0");
    }
    SetText(txtScoreTotal, TotalText(scoreTotal));
}

void UIControl::ScorePoint() {
    int scene = CurrentScene();
    if (const LevelInfo* level = Level(scene)) {
        int& score = *LevelScore(scene);
        ++score;
        SetText(txtScoreLevel, level->label + std::to_string(score));
    }
    ++scoreTotal;
    SetText(txtScoreTotal, TotalText(scoreTotal));
    SaveScores();

    ++rateCounter;
    int adCount = GameControl::Instance ? GameControl::Instance->adcount() : 0;
    if (rateCounter >= kRatePoints && adCount >= kRateAdCountMin && adCount <= kRateAdCountMax) {
        rateCounter = 0;
        RatePanelOpen();
    }
}

void UIControl::RatePanelOpen() {
    Prefs& prefs = engine().prefs();
    if (prefs.GetInt("Rated") != 0) return;
    Show(panelRate, true);
    prefs.SetInt("Rated", 1);
}

void UIControl::FadeInStart() {
    Log::Line("Fade In Started");
    Show(panelFade, true);
    if (animator_) animator_->Play("UIFadeIn", 2);
    if (TouchControl* touch = Touch()) touch->StartLevel();
}

void UIControl::FadeInEnd() {
    Show(panelFade, false);
}

void UIControl::FadeOutStart(int setScene) {
    if (GameControl::Instance) GameControl::Instance->SetCurrentScene(setScene);
    Show(panelFade, true);
    if (animator_) animator_->Play("UIFadeOut", 2);
}

void UIControl::FadeOutEnded() {
    if (GameControl::Instance) GameControl::Instance->LoadScene();
}

void UIControl::LevelSelect() {
    if (animator_) animator_->SetBool("LevelSelect", !animator_->GetBool("LevelSelect"));
}

void UIControl::LevelSelectBounce() {
    if (animator_) animator_->Play("UILevelSelectStart", 0);
}

void UIControl::OpenOptions() {
    Show(MainPanel(), false);
    bool soundOn = engine().prefs().GetFloat("Sound") > 0;
    Show(btnSoundOff, soundOn);
    Show(btnSoundOn, !soundOn);
    bool oneFinger = Touch() && Touch()->oneFingerMode;
    Show(btnFingerOn, !oneFinger);
    Show(btnFingerOff, oneFinger);
    if (UiElement* e = panelOptions ? panelOptions->GetComponent<UiElement>() : nullptr)
        e->anchoredPosition = {0, 0};
    optionsOpen_ = true;
    if (animator_) animator_->Play("UIOptionsIn", 0);
    Show(optionsCover, false);
    if (TouchControl* touch = Touch()) touch->SetCanTouch(false);
}

void UIControl::CloseOptions() {
    optionsOpen_ = false;
    Show(optionsCover, true);
    if (animator_) animator_->Play("UIOptionsOut", 0);
    if (TouchControl* touch = Touch()) touch->SetCanTouch(true);
}

void UIControl::InactivateOptions() {
    PlaceOptionsOffScreen();
    Show(MainPanel(), true);
}

void UIControl::SetSound(int soundVal) {
    bool on = soundVal == 1;
    Show(btnSoundOff, on);
    Show(btnSoundOn, !on);
    if (SoundManager* sound = Sound()) sound->SetVolumeLevel(on ? kSoundOnVolume : 0.0f);
}

void UIControl::SetFingerMode(bool fMode) {
    if (TouchControl* touch = Touch()) touch->SetFingerMode(fMode);
    Show(btnFingerOff, fMode);
    Show(btnFingerOn, !fMode);
    ShowFingerChoice(fMode);
}

void UIControl::ShowFingerChoice(bool oneFinger) {
    for (auto [card, lit] :
         {std::pair{cardOneFinger, oneFinger}, std::pair{cardTwoFinger, !oneFinger}}) {
        if (!card) continue;
        card->color = lit ? Rgba{1, 1, 1, 1} : Rgba{0.72f, 0.7f, 0.8f, 1};
        card->object->localScale = lit ? Vec3{1.04f, 1.04f, 1} : Vec3{0.94f, 0.94f, 1};
    }
}

void UIControl::CloseTouchSelect() {
    engine().prefs().SetInt("TouchTypeSelected", 1);
    Show(panelTouchType, false);
    Show(panelStart, true);
}

void UIControl::RatePanelClose() {
    Show(panelRate, false);
    engine().prefs().SetInt("Rated", 1);
}

void UIControl::RateNow() {
    engine().prefs().SetInt("Rated", 1);
    Show(panelRate, false);
    std::string url = "market://details?id=" + packageId;
    std::string error;
    if (!UrlOpener::Open(url, error)) Log::Line("rate: cannot open " + url + ": " + error);
}

// The ad break's texts and watch button are seen and answer presses only while it is shown; its
// backdrop stays clear and, while shown, catches presses meant for the controls beneath it.
void UIControl::SetAdPanelLive(bool live) {
    float alpha = live ? 1 : 0;
    SetAdPart(txtAdTitle, alpha);
    SetAdPart(txtWatchAd, alpha);
    if (btnWatchAd) {
        btnWatchAd->interactable = live;
        if (auto* g = btnWatchAd->GetComponent<UiGraphic>()) g->raycastTarget = live;
    }
    if (auto* backdrop = panelAds ? panelAds->GetComponent<UiImage>() : nullptr) {
        backdrop->color = {1, 1, 1, 0};
        backdrop->raycastTarget = live;
    }
}

void UIControl::ShowAdPanel() {
    SetAdPanelLive(true);
    adPlayed = false;
    Show(panelAds, true);
}

void UIControl::HideAdPanel() {
    SetAdPanelLive(false);
}

void UIControl::DisableAdPanel() {
    Show(panelAds, false);
}

}  // namespace sq
