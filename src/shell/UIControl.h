#pragma once
// The game's screen-space interface after the boot: menus, the in-level bar, fades, options,
// the first-run finger-mode choice and the rate prompt; it keeps and stores the scores.
#include <memory>
#include <string>

#include "core/Component.h"

namespace sq {

class AnimatorController;
struct Level;
class SceneObject;
struct Sprite;
class UiButton;
class UiElement;
class UiImage;
class UiText;

class UIControl : public Component {
public:
    static UIControl* Instance;

    SceneObject* panelStart = nullptr;
    SceneObject* panelGame = nullptr;
    SceneObject* panelOptions = nullptr;
    SceneObject* panelFade = nullptr;
    SceneObject* panelRate = nullptr;
    SceneObject* panelAds = nullptr;
    SceneObject* panelTouchType = nullptr;
    // Shown while the device has no room for the scores; they wait in memory meanwhile.
    SceneObject* panelNoRoom = nullptr;
    SceneObject* btnSoundOn = nullptr;
    SceneObject* btnSoundOff = nullptr;
    SceneObject* btnFingerOn = nullptr;
    SceneObject* btnFingerOff = nullptr;
    // Exactly one of each pair is shown, the one that reads the current setting: btnVibrationOff
    // while vibration is on, btnReducedMotionOff while motion is reduced.
    SceneObject* btnVibrationOn = nullptr;
    SceneObject* btnVibrationOff = nullptr;
    SceneObject* btnReducedMotionOn = nullptr;
    SceneObject* btnReducedMotionOff = nullptr;
    SceneObject* optionsCover = nullptr;
    UiButton* btnWatchAd = nullptr;
    UiText* txtAdCountDown = nullptr;
    UiText* txtAdTitle = nullptr;
    UiImage* imgAdPlate = nullptr;  // behind the title and the countdown
    UiText* txtWatchAd = nullptr;
    UiText* txtTitle = nullptr;
    UiText* txtScoreTotal = nullptr;
    UiText* txtScoreLevel = nullptr;
    UiText* txtScoreStart = nullptr;
    // The start menu's halves, placed for the window's shape every frame.
    UiElement* titleColumn = nullptr;
    UiElement* playColumn = nullptr;
    // The two choices of the first-run panel; the one in use is drawn lit.
    UiImage* cardOneFinger = nullptr;
    UiImage* cardTwoFinger = nullptr;
    // Faces of the picked finger choice and of the other one.
    std::shared_ptr<Sprite> choicePicked, choiceOther;
    // The store page is "market://details?id=" followed by this.
    std::string packageId = "org.squish.game";

    void Awake() override;
    void Update(float dt) override;
    void OnDestroy() override;

    void InitializeUI();
    void ScorePoint();
    void LoadScores();
    void SetGamePanel();
    void RatePanelOpen();

    void FadeInStart();
    void FadeInEnd();
    void FadeOutStart(int setScene);
    void FadeOutEnded();
    void LevelSelect();
    void LevelSelectBounce();
    void OpenOptions();
    void CloseOptions();
    void InactivateOptions();
    void SetSound(int soundVal);
    void SetFingerMode(bool fMode);
    void SetVibration(bool on);
    void SetReducedMotion(bool on);
    void CloseTouchSelect();
    void RatePanelClose();
    void RateNow();

    void ShowAdPanel();
    void PlayAd();
    void HideAdPanel();
    void DisableAdPanel();
    void SetAdCounter(int cnt);
    Routine AdCountdown();

    int getScoreTotal() const { return scoreTotal; }
    int getRateCounter() const { return rateCounter; }
    bool optionsOpen() const { return optionsOpen_; }

private:
    int scorePop = 0;
    int scorePluck = 0;
    int scoreSqueeze = 0;
    int scoreRand = 0;
    int scoreTotal = 0;
    int rateCounter = 0;
    bool adPlayed = false;

    AnimatorController* animator_ = nullptr;
    bool optionsOpen_ = false;

    int& LevelScore(const Level& level);
    int CurrentScene() const;
    SceneObject* MainPanel() const;
    void PlaceOptionsOffScreen();
    void ShowFingerChoice(bool oneFinger);
    void ShowComfortButtons();
    void PlaceStartColumns();
    void SetAdPanelLive(bool live);
};

}  // namespace sq
