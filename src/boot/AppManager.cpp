/*
 * Chains the boot: the data step reports back through BootDataEnd, and only a success goes on to
 * the ads. Progress reaches the boot screen as counted steps, one for the data and two for the
 * ads; UIBoot calls BootGame after its fade-out, without waiting for an ad result. Results that
 * come in later set the ready flags, which the Show methods check before they turn to AdManager.
 */
#include "boot/AppManager.h"

#include "ads/AdManager.h"
#include "boot/DataManager.h"
#include "boot/GameManager.h"
#include "boot/UIBoot.h"
#include "core/Engine.h"

namespace sq {

AppManager* AppManager::instance = nullptr;

namespace {
constexpr int kFrameRate = 60;
}

void AppManager::Awake() {
    instance = this;
    engine().SurviveLoads(object);
}

void AppManager::OnDestroy() {
    // Only the current instance clears the pointer, so destroying an older one leaves its
    // successor registered.
    if (instance == this) instance = nullptr;
}

void AppManager::Start() {
    engine().targetFrameRate = kFrameRate;
}

void AppManager::StartBoot() {
    BootDataStart();
}

void AppManager::BootDataStart() {
    if (UIBoot::instance) UIBoot::instance->IncrementBootStep();
    BootLog("boot: AppManager: DATA START");
    // Runs to its end within this call: BootDataEnd, and after a success the ads step too, are
    // entered before it returns.
    sDataManager->InitializeDataManager();
}

void AppManager::BootDataEnd(bool success) {
    if (!success) {
        BootLog("boot: AppManager: DATA BOOT FAILED, APP WILL NOT LOAD");
        if (UIBoot::instance) UIBoot::instance->ShowDataFailure(sDataManager->failure);
        // The two ad steps are not counted, so bootStep stays at 1 of 3: the bar stops about a
        // third of the way and the fade-out that leads to BootGame does not start.
        return;
    }
    BootLog("boot: AppManager: DATA BOOT COMPLETE");
    BootAdsStart();
}

void AppManager::BootAdsStart() {
    // Takes bootStep from 1 to 3, the default totalBootSteps, so the bar can fill even when there
    // is no AdManager.
    if (UIBoot::instance) {
        UIBoot::instance->IncrementBootStep();
        UIBoot::instance->IncrementBootStep();
    }
    BootLog("boot: AppManager: ADS START");
    if (AdManager* ads = AdManager::instance) {
        // Set before the call, so a result that arrives during initialization already has a
        // receiver.
        ads->report = this;
        ads->InitializeAdManager(sDataManager->PlayAds());
    }
}

void AppManager::BootLine(std::string_view line) {
    BootLog(line);
}

void AppManager::BootAdsEnd(bool success) {
    BootLog(success ? "boot: AppManager: ADS LOADED" : "boot: AppManager: ADS FAILED");
}

void AppManager::BootAdsSkip() {
    BootLog("boot: AppManager: BOOT ADS SKIPPED",
            "boot: AppManager: BOOT ADS SKIPPED, NOT REQUIRED");
}

void AppManager::BootGame() {
    // Goes to the screen only; unlike BootLog, this adds nothing to the log.
    if (debugMode && UIBoot::instance) UIBoot::instance->BootMessage("boot: AppManager: BOOT GAME");
    if (GameManager::instance) GameManager::instance->BootGame();
}

// Banner and interstitial ads only as the user data record allows.
bool AppManager::AdsAllowed() const {
    return sDataManager && sDataManager->PlayAds();
}

void AppManager::ShowBannerAd() {
    if (!AdsAllowed()) return;
    // Remembers the request: when no banner has loaded yet, bannerAdsResult shows it on arrival.
    playBannerWhenReady = true;
    if (bannerReady) AdManager::instance->ShowBannerAd();
}

void AppManager::ShowInterstitialAd() {
    if (!AdsAllowed() || !interstitialReady) return;
    AdManager::instance->ShowInterstitialAd();
    // One load serves one showing; the next request is ignored until InterstitialAdsResult reports
    // another success.
    interstitialReady = false;
}

void AppManager::ShowRewardedAd() {
    if (rewardedReady) AdManager::instance->ShowRewardedAd();
}

void AppManager::bannerAdsResult(bool success) {
    if (!success) {
        BootLog("boot: AppManager: BANNER AD FAILED LOAD");
        return;
    }
    BootLog("boot: AppManager: BANNER AD LOADED");
    bannerReady = true;
    if (playBannerWhenReady && AdsAllowed()) AdManager::instance->ShowBannerAd();
}

void AppManager::InterstitialAdsResult(bool success) {
    BootLog(success ? "boot: AppManager: INTERSTITIAL AD LOADED"
                    : "boot: AppManager: INTERSTITIAL AD FAILED LOAD");
    // A failed load leaves the flag as it was, so an ad that was ready before still counts.
    if (success) interstitialReady = true;
}

void AppManager::RewarededAdsResult(bool success) {
    if (success) {
        BootLog("boot: AppManager: REWARDED AD LOADED");
        rewardedReady = true;
    } else {
        BootLog("boot: AppManager: REWARDED AD FAILED LOAD",
                "boot: AppManager: REWARDED AD FAIL LOAD");
    }
}

void AppManager::StartFresh() {
    if (!sDataManager->StartFresh()) {
        if (UIBoot::instance) UIBoot::instance->ShowDataFailure(sDataManager->failure);
        return;
    }
    // Hidden before the data step runs again, because that step can fail within the call and put
    // the notice back up with a new reason.
    if (UIBoot::instance) UIBoot::instance->HideDataFailure();
    // The step was counted when it first ran.
    BootLog("boot: AppManager: DATA START");
    sDataManager->InitializeDataManager();
}

}  // namespace sq
