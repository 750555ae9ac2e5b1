#include "shell/UIControl.h"

#include <charconv>
#include <sstream>
#include <string_view>

#include "ads/AdManager.h"
#include "boot/GameManager.h"
#include "core/AnimatorController.h"
#include "core/Engine.h"
#include "core/Input.h"
#include "core/Log.h"
#include "core/Prefs.h"
#include "core/Texture.h"
#include "core/Ui.h"
#include "core/UiButton.h"
#include "core/UiElement.h"
#include "core/UiImage.h"
#include "core/UiText.h"
#include "core/UrlOpener.h"
#include "level/TouchControl.h"
#include "shell/GameControl.h"
#include "shell/Levels.h"
#include "shell/Names.h"
#include "shell/ScoreFeedback.h"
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

// Written in place into a buffer made once, so that a point allocates nothing.
void SetScoreText(std::string& out, std::string_view label, int score) {
    constexpr size_t kCapacity = 48;
    if (out.capacity() < kCapacity) out.reserve(kCapacity);
    char digits[12];
    char* end = std::to_chars(digits, digits + sizeof digits, score).ptr;
    out.assign(label);
    out.append(digits, end);
}

constexpr std::string_view kTotalLabel = "Total Score: ";
constexpr std::string_view kCountDownLabel = " Watch Ad: ";
constexpr int kAdCountdownSeconds = 5;

// Colour and touch-target state of one visible part of the ad break.
void SetAdPart(UiGraphic* g, float alpha) {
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
    PlaceStartColumns();
    const bool full = engine().prefs().full();
    if (panelNoRoom->activeSelf() != full) panelNoRoom->SetActive(full);
    // A phone turned while the options are away: they stay just off the wider or narrower canvas.
    UiElement* options = panelOptions->GetComponent<UiElement>();
    if (options->anchoredPosition.x != 0)
        options->anchoredPosition.x = engine().ui().canvasSize().x;
    Input& in = engine().input();
    if (!in.GetKeyDown("Escape") && !in.GetKeyDown("AC Back")) return;
    // Back closes the options first; in a level it leaves for the menu like the back button,
    // unless a fade already covers the screen.
    if (optionsOpen_) {
        CloseOptions();
    } else if (CurrentScene() != 0 && !panelFade->activeSelf()) {
        FadeOutStart(0);
    }
}

void UIControl::PlaceStartColumns() {
    // Centres of the two columns' contents, in their own units: the title with the score badge,
    // PLAY with the level select that drops open below it (its shadow still on the canvas).
    constexpr float kTitleMiddle = 330, kPlayMiddle = -400;
    Vec2 canvas = engine().ui().canvasSize();
    bool landscape = canvas.x > canvas.y;
    titleColumn->anchoredPosition = landscape ? Vec2{-canvas.x / 4, -kTitleMiddle} : Vec2{};
    playColumn->anchoredPosition = landscape ? Vec2{canvas.x / 4, -kPlayMiddle} : Vec2{};
}

int& UIControl::LevelScore(const Level& level) {
    int* scores[] = {&scorePluck, &scorePop, &scoreSqueeze, &scoreRand};
    return *scores[level.number - 1];
}

int UIControl::CurrentScene() const {
    return GameControl::Instance->getCurrentScene();
}

SceneObject* UIControl::MainPanel() const {
    return CurrentScene() != 0 ? panelGame : panelStart;
}

void UIControl::InitializeUI() {
    FadeInStart();
    Prefs& prefs = engine().prefs();
    if (CurrentScene() != 0) {
        panelStart->SetActive(false);
        panelGame->SetActive(true);
        panelRate->SetActive(false);
        panelTouchType->SetActive(false);
    } else {
        bool chosen = prefs.HasKey(PrefKey::TouchTypeSelected);
        panelStart->SetActive(chosen);
        panelTouchType->SetActive(!chosen);
        if (!chosen) ShowFingerChoice(GameControl::Touch()->oneFingerMode);
        panelGame->SetActive(false);
        panelRate->SetActive(false);
    }
    HideAdPanel();
    GetComponent<ScoreFeedback>()->Stop();
    PlaceOptionsOffScreen();
    Vec2 closedAt = panelOptions->GetComponent<UiElement>()->anchoredPosition;
    std::ostringstream line;
    line << closedAt.x << " , " << closedAt.y;
    Log::Line(line.str());
    animator_->SetBool(AnimParam::LevelSelect, false);
    animator_->Play(AnimState::Idle, 1);
    if (!(AdManager::instance && AdManager::instance->PlayAds())) DisableAdPanel();
    LoadScores();
    SetGamePanel();
}

void UIControl::PlaceOptionsOffScreen() {
    optionsOpen_ = false;
    // The canvas width, not the window's pixels: anchored positions are canvas units, and the
    // two differ whenever the window is not 1080 pixels wide.
    panelOptions->GetComponent<UiElement>()->anchoredPosition.x = engine().ui().canvasSize().x;
}

namespace {
// A score below 0 was never earned (a damaged or hand-edited store): it counts from 0, and is
// stored so, which the log says once.
int StoredScore(Prefs& prefs, const char* key) {
    const int score = prefs.GetInt(key);
    if (score >= 0) return score;
    Log::Line(std::string("UIControl: ") + key + " was " + std::to_string(score) + ", read as 0");
    prefs.SetInt(key, 0);
    return 0;
}
}  // namespace

void UIControl::LoadScores() {
    Prefs& prefs = engine().prefs();
    for (const Level& level : kLevels)
        if (prefs.HasKey(level.scoreKey)) LevelScore(level) = StoredScore(prefs, level.scoreKey);
    if (prefs.HasKey(PrefKey::ScoreTotal)) scoreTotal = StoredScore(prefs, PrefKey::ScoreTotal);
    SetScoreText(txtScoreStart->text, kTotalLabel, scoreTotal);
    if (!prefs.HasKey(PrefKey::Rated)) prefs.SetInt(PrefKey::Rated, 0);
}

void UIControl::SetGamePanel() {
    if (const Level* level = LevelByNumber(CurrentScene())) {
        txtTitle->text = level->title;
        SetScoreText(txtScoreLevel->text, level->scoreLabel, LevelScore(*level));
    } else if (CurrentScene() == SceneNumber::Flatheads) {
        // Flatheads score nothing: the bar only names the scene.
        txtTitle->text = SceneName::Flatheads;
        txtScoreLevel->text.clear();
    } else {
        txtTitle->text = "Hello World";
        txtScoreLevel->text = "Score: 0";
    }
    SetScoreText(txtScoreTotal->text, kTotalLabel, scoreTotal);
}

void UIControl::ScorePoint() {
    // Added in the store itself, and shown as it has them: another copy of the game playing on
    // the same data folder loses no point to this one, nor this one to it.
    // Every score key is written, the other levels' with nothing added.
    Prefs& prefs = engine().prefs();
    Prefs::Batch point(prefs);
    const Level* scored = LevelByNumber(CurrentScene());
    for (const Level& level : kLevels)
        LevelScore(level) = prefs.AddInt(level.scoreKey, &level == scored ? 1 : 0);
    if (scored) SetScoreText(txtScoreLevel->text, scored->scoreLabel, LevelScore(*scored));
    scoreTotal = prefs.AddInt(PrefKey::ScoreTotal, 1);
    SetScoreText(txtScoreTotal->text, kTotalLabel, scoreTotal);
    // The pore just finished is the touch's selected one.
    if (CurrentScene() != 0)
        if (SceneObject* pore = GameControl::Touch()->selectedObj.get())
            GetComponent<ScoreFeedback>()->Play(pore->position());

    ++rateCounter;
    int adCount = GameControl::Instance->adcount();
    if (rateCounter >= kRatePoints && adCount >= kRateAdCountMin && adCount <= kRateAdCountMax) {
        rateCounter = 0;
        RatePanelOpen();
    }
}

void UIControl::RatePanelOpen() {
    Prefs& prefs = engine().prefs();
    if (prefs.GetInt(PrefKey::Rated) != 0) return;
    panelRate->SetActive(true);
    prefs.SetInt(PrefKey::Rated, 1);
}

void UIControl::FadeInStart() {
    Log::Line("Fade In Started");
    panelFade->SetActive(true);
    animator_->Play(AnimState::UIFadeIn, 2);
    GameControl::Touch()->StartLevel();
}

void UIControl::FadeInEnd() {
    panelFade->SetActive(false);
}

void UIControl::FadeOutStart(int setScene) {
    GameControl::Instance->SetCurrentScene(setScene);
    panelFade->SetActive(true);
    animator_->Play(AnimState::UIFadeOut, 2);
}

void UIControl::FadeOutEnded() {
    GameControl::Instance->LoadScene();
}

void UIControl::LevelSelect() {
    animator_->SetBool(AnimParam::LevelSelect, !animator_->GetBool(AnimParam::LevelSelect));
}

void UIControl::LevelSelectBounce() {
    if (GameControl::Instance->reducedMotion) return;
    animator_->Play(AnimState::UILevelSelectStart, 0);
}

void UIControl::OpenOptions() {
    MainPanel()->SetActive(false);
    bool soundOn = engine().prefs().GetFloat(PrefKey::Sound) > 0;
    btnSoundOff->SetActive(soundOn);
    btnSoundOn->SetActive(!soundOn);
    bool oneFinger = GameControl::Touch()->oneFingerMode;
    btnFingerOn->SetActive(!oneFinger);
    btnFingerOff->SetActive(oneFinger);
    ShowComfortButtons();
    panelOptions->GetComponent<UiElement>()->anchoredPosition = {0, 0};
    optionsOpen_ = true;
    animator_->Play(AnimState::UIOptionsIn, 0);
    optionsCover->SetActive(false);
    GameControl::Touch()->SetCanTouch(false);
}

void UIControl::CloseOptions() {
    optionsOpen_ = false;
    optionsCover->SetActive(true);
    animator_->Play(AnimState::UIOptionsOut, 0);
    GameControl::Touch()->SetCanTouch(true);
}

void UIControl::InactivateOptions() {
    PlaceOptionsOffScreen();
    MainPanel()->SetActive(true);
}

void UIControl::SetSound(int soundVal) {
    bool on = soundVal == 1;
    btnSoundOff->SetActive(on);
    btnSoundOn->SetActive(!on);
    GameControl::Sound()->SetVolumeLevel(on ? kSoundOnVolume : 0.0f);
}

void UIControl::SetFingerMode(bool fMode) {
    GameControl::Touch()->SetFingerMode(fMode);
    btnFingerOff->SetActive(fMode);
    btnFingerOn->SetActive(!fMode);
    ShowFingerChoice(fMode);
}

void UIControl::SetVibration(bool on) {
    GameControl::Instance->SetVibration(on);
    ShowComfortButtons();
}

void UIControl::SetReducedMotion(bool on) {
    GameControl::Instance->SetReducedMotion(on);
    ShowComfortButtons();
}

void UIControl::ShowComfortButtons() {
    const GameControl& game = *GameControl::Instance;
    btnVibrationOff->SetActive(game.vibration);
    btnVibrationOn->SetActive(!game.vibration);
    btnReducedMotionOff->SetActive(game.reducedMotion);
    btnReducedMotionOn->SetActive(!game.reducedMotion);
}

void UIControl::ShowFingerChoice(bool oneFinger) {
    for (auto [card, lit] :
         {std::pair{cardOneFinger, oneFinger}, std::pair{cardTwoFinger, !oneFinger}}) {
        // The pick stands out in the bright face and a size up; the other one sinks back, grey.
        card->sprite = lit ? choicePicked : choiceOther;
        card->color = lit ? Rgba{1, 1, 1, 1} : Rgba{0.55f, 0.55f, 0.62f, 0.8f};
        card->object->localScale = lit ? Vec3{1.08f, 1.08f, 1} : Vec3{0.88f, 0.88f, 1};
    }
}

void UIControl::CloseTouchSelect() {
    engine().prefs().SetInt(PrefKey::TouchTypeSelected, 1);
    panelTouchType->SetActive(false);
    panelStart->SetActive(true);
}

void UIControl::RatePanelClose() {
    panelRate->SetActive(false);
    engine().prefs().SetInt(PrefKey::Rated, 1);
}

void UIControl::RateNow() {
    engine().prefs().SetInt(PrefKey::Rated, 1);
    panelRate->SetActive(false);
    std::string url = "market://details?id=" + packageId;
    std::string error;
    if (!UrlOpener::Open(url, error)) Log::Line("rate: cannot open " + url + ": " + error);
}

// The ad break's texts and watch button are seen and answer presses only while it is shown; its
// backdrop stays clear and, while shown, catches presses meant for the controls beneath it.
void UIControl::SetAdPanelLive(bool live) {
    float alpha = live ? 1 : 0;
    SetAdPart(imgAdPlate, alpha);
    SetAdPart(txtAdTitle, alpha);
    SetAdPart(txtWatchAd, alpha);
    // The countdown keeps its colour; it goes out of sight with the panel's other parts.
    txtAdCountDown->object->GetComponent<UiElement>()->alpha = alpha;
    btnWatchAd->interactable = live;
    btnWatchAd->GetComponent<UiGraphic>()->raycastTarget = live;
    auto* backdrop = panelAds->GetComponent<UiImage>();
    backdrop->color = {1, 1, 1, 0};
    backdrop->raycastTarget = live;
}

void UIControl::ShowAdPanel() {
    SetAdPanelLive(true);
    adPlayed = false;
    panelAds->SetActive(true);
    StartRoutine(AdCountdown());
}

// The watch button does not stop it: its end only hides the panel again then.
Routine UIControl::AdCountdown() {
    int countDown = kAdCountdownSeconds;
    SetAdCounter(countDown);
    co_await WaitSeconds(1.0f);
    while (--countDown > 0) {
        SetAdCounter(countDown);
        co_await WaitSeconds(1.0f);
    }
    PlayAd();
}

void UIControl::SetAdCounter(int cnt) {
    if (panelAds->activeSelf()) SetScoreText(txtAdCountDown->text, kCountDownLabel, cnt);
}

void UIControl::PlayAd() {
    HideAdPanel();
    if (!adPlayed && GameManager::instance) GameManager::instance->TryInsterstitialAd();
    adPlayed = true;
}

void UIControl::HideAdPanel() {
    SetAdPanelLive(false);
}

void UIControl::DisableAdPanel() {
    panelAds->SetActive(false);
}

}  // namespace sq
