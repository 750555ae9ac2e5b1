#pragma once
// The ad break: a panel over the level that counts five seconds down, then (or at once, from its
// watch button) hides and asks the game manager for the interstitial, once per ad break.
#include "core/Component.h"

namespace sq {

class UiButton;
class UiImage;
class UiText;

class AdBreak : public Component {
public:
    SceneObject* panelAds = nullptr;
    UiButton* btnWatchAd = nullptr;
    UiText* txtAdCountDown = nullptr;
    UiText* txtAdTitle = nullptr;
    UiImage* imgAdPlate = nullptr;  // behind the title and the countdown
    UiText* txtWatchAd = nullptr;

    void ShowAdPanel();
    void PlayAd();
    void HideAdPanel();
    void DisableAdPanel();
    void SetAdCounter(int cnt);
    Routine AdCountdown();

private:
    bool adPlayed = false;

    void SetAdPanelLive(bool live);
};

}  // namespace sq
