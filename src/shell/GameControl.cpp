/*
 * Connects pore events, touch, sound, ads and stored settings through one surviving instance.
 * Awake claims the static pointers and installs the report callbacks, Start restores the ad
 * counter and prepares the UI, and OnDestroy undoes the claims. A point runs through ScorePoint,
 * which shakes, tells the level's scene controller, plays the sound, counts toward the next ad
 * break and updates the UI. The scene controller is looked up at each use, so calls meant for it
 * are skipped when there is none.
 */
#include "shell/GameControl.h"

#include <algorithm>

#include "ads/AdManager.h"
#include "base/Levels.h"
#include "base/Names.h"
#include "base/PoreReport.h"
#include "boot/AppManager.h"
#include "boot/GameManager.h"
#include "core/Clock.h"
#include "core/Engine.h"
#include "core/Haptics.h"
#include "core/Log.h"
#include "core/Prefs.h"
#include "level/SceneControl.h"
#include "level/TouchControl.h"
#include "shell/SoundManager.h"
#include "shell/UIControl.h"

namespace sq {

GameControl* GameControl::Instance = nullptr;

namespace {
// A restored counter is capped so that a run started late in the day still plays a while
// before its first ad break.
constexpr int kRestoredCounterCap = 15;
constexpr int kPointsPerAdBreak = 40;
// A shake of 1 (a point) pulses at this strength for this long; a pop's 0.75 a little less.
constexpr float kPulseStrength = 0.6f;
constexpr float kPulseMs = 40;
}  // namespace

TouchControl* GameControl::Touch() {
    return TouchControl::OnHub();
}

SoundManager* GameControl::Sound() {
    return Instance ? Instance->GetComponent<SoundManager>() : nullptr;
}

void GameControl::Awake() {
    if (Instance == nullptr) {
        Instance = this;
        Hub::Instance = this;
        engine().SurviveLoads(object);
        PoreReport& report = PoreReport::hub;
        // The touch controller is looked up when the event is reported, so these two callbacks do
        // nothing if there is none. The shake and sound callbacks capture this hub instead and are
        // valid only while it lives.
        report.startPop = [] {
            if (TouchControl* touch = Touch()) touch->StartPop();
        };
        report.tkzComplete = [] {
            if (TouchControl* touch = Touch()) touch->TKZComplete();
        };
        report.shakeCam = [this](float shakeAmount) { ShakeCam(shakeAmount); };
        report.playSound = [this] { PlaySound(); };
        Prefs& prefs = engine().prefs();
        vibration = prefs.GetInt(PrefKey::Vibration, 1) != 0;
        reducedMotion = prefs.GetInt(PrefKey::ReducedMotion, 0) != 0;
    } else {
        // "Main" was loaded again and brought its own hub: the surviving one keeps all state.
        engine().Remove(object);
    }
}

void GameControl::OnDestroy() {
    // A duplicate hub must not clear what the survivor registered. For the survivor, resetting the
    // report drops the callbacks that hold its pointer.
    if (Instance != this) return;
    Instance = nullptr;
    Hub::Instance = nullptr;
    PoreReport::hub = {};
}

void GameControl::Start() {
    Log::Line("Start");
    playAds = AdManager::instance && AdManager::instance->PlayAds();
    UIControl::Instance->InitializeUI();

    Prefs& prefs = engine().prefs();
    LocalDate today = Clock::Today();
    std::string todayText = DateText(today.year, today.month, today.day);
    if (prefs.HasKey(PrefKey::AdCheck) && prefs.HasKey(PrefKey::AdCount)) {
        // A count stored today resumes, capped: 32 comes back as 15, so the break falls on the
        // 26th further point. A count from another day starts again at 0.
        adCounter = prefs.GetString(PrefKey::AdCheck) != todayText
                        ? 0
                        : std::min(prefs.GetInt(PrefKey::AdCount), kRestoredCounterCap);
    } else {
        prefs.SetInt(PrefKey::AdCount, 0);
        adCounter = 0;
    }
    // Written only after the comparison above; stored earlier, the date would always match.
    prefs.SetString(PrefKey::AdCheck, todayText);
    AndroidAdStart();
}

const char* GameControl::SceneName(int scene) {
    if (scene == SceneNumber::Flatheads) return SceneName::Flatheads;
    const Level* level = LevelByNumber(scene);
    return level ? level->sceneName : SceneName::Main;
}

std::string GameControl::DateText(int year, int month, int day) {
    return std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day);
}

void GameControl::LoadScene() {
    const char* name = SceneName(currentScene);
    if (GameManager::instance) GameManager::instance->TryBannerAd();
    engine().LoadScene(name);
    UIControl::Instance->InitializeUI();
}

// A shake of 0.75 pulses at strength 0.45 for 30 ms. Reduced motion drops only the camera part,
// since the pulse has its own setting.
void GameControl::ShakeCam(float shakeAmount) {
    // Every shake is a pop or a point, the moments a player should feel in the hand.
    if (vibration)
        engine().haptics().Pulse(kPulseStrength * shakeAmount,
                                 static_cast<int>(kPulseMs * shakeAmount));
    if (reducedMotion) return;
    if (SceneObject* s = sceneControl.get()) s->GetComponent<SceneControl>()->ShakeCam(shakeAmount);
}

void GameControl::ScorePoint() {
    Prefs::Batch batch(engine().prefs());  // one sync for the point's scores and ad count
    ShakeCam(1.0f);
    if (SceneObject* s = sceneControl.get()) s->GetComponent<SceneControl>()->ScorePoint();
    PlaySound();
    ++adCounter;
    // The point is counted before this test, so from 0 the 41st point triggers the break. The
    // counter restarts even if no ad can be shown, which puts the next attempt another 41 points
    // away.
    if (adCounter > kPointsPerAdBreak) {
        adCounter = 0;
        if (playAds && AppManager::instance && AppManager::instance->interstitialReady)
            UIControl::Instance->ShowAdPanel();
    }
    if (GameManager::instance) GameManager::instance->TryBannerAd();
    engine().prefs().SetInt(PrefKey::AdCount, adCounter);
    UIControl::Instance->ScorePoint();
}

void GameControl::PlaySound() {
    GetComponent<SoundManager>()->PlaySound();
}

void GameControl::ChangeTouchType() {
    if (SceneObject* s = sceneControl.get()) s->GetComponent<SceneControl>()->ChangeTouchType();
}

// Starts no ad itself; with ads on, it ends the touch on the hub's touch controller.
void GameControl::PlayAd() {
    if (playAds) GetComponent<TouchControl>()->EndTouch();
}

void GameControl::SetVibration(bool on) {
    vibration = on;
    engine().prefs().SetInt(PrefKey::Vibration, on ? 1 : 0);
}

void GameControl::SetReducedMotion(bool on) {
    reducedMotion = on;
    engine().prefs().SetInt(PrefKey::ReducedMotion, on ? 1 : 0);
}

void GameControl::AndroidAdStart() {
    if (GameManager::instance) GameManager::instance->TryBannerAd();
}

}  // namespace sq
