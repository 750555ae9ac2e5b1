#include "shell/AdBreak.h"

#include <string_view>

#include "boot/GameManager.h"
#include "core/UiButton.h"
#include "core/UiElement.h"
#include "core/UiImage.h"
#include "core/UiText.h"
#include "shell/ScoreText.h"

namespace sq {

namespace {

constexpr std::string_view kCountDownLabel = " Watch Ad: ";
constexpr int kAdCountdownSeconds = 5;

// Colour and touch-target state of one visible part of the ad break.
void SetAdPart(UiGraphic* g, float alpha) {
    g->color = {1, 1, 1, alpha};
    g->raycastTarget = alpha > 0;
}

}  // namespace

// The ad break's texts and watch button are seen and answer presses only while it is shown; its
// backdrop stays clear and, while shown, catches presses meant for the controls beneath it.
void AdBreak::SetAdPanelLive(bool live) {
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

void AdBreak::ShowAdPanel() {
    SetAdPanelLive(true);
    adPlayed = false;
    panelAds->SetActive(true);
    StartRoutine(AdCountdown());
}

// The watch button does not stop it: its end only hides the panel again then.
Routine AdBreak::AdCountdown() {
    int countDown = kAdCountdownSeconds;
    SetAdCounter(countDown);
    co_await WaitSeconds(1.0f);
    while (--countDown > 0) {
        SetAdCounter(countDown);
        co_await WaitSeconds(1.0f);
    }
    PlayAd();
}

void AdBreak::SetAdCounter(int cnt) {
    if (panelAds->activeSelf()) SetScoreText(txtAdCountDown->text, kCountDownLabel, cnt);
}

void AdBreak::PlayAd() {
    HideAdPanel();
    if (!adPlayed && GameManager::instance) GameManager::instance->TryInsterstitialAd();
    adPlayed = true;
}

void AdBreak::HideAdPanel() {
    SetAdPanelLive(false);
}

void AdBreak::DisableAdPanel() {
    panelAds->SetActive(false);
}

}  // namespace sq
