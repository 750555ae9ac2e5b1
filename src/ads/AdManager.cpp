/*
 * Runs ads as a chain of requests and later answers. InitializeAdManager decides whether the
 * package starts at all; its completion callback then requests the ad kinds that are switched on,
 * and the load callbacks pass each outcome to report. Show requests go straight to the package,
 * and a finished interstitial triggers the next load. Both package and report must be set before
 * InitializeAdManager runs, because neither is checked for null.
 */
#include "ads/AdManager.h"

#include <exception>

#include "core/Engine.h"
#include "core/Log.h"

namespace sq {

AdManager* AdManager::instance = nullptr;

void AdManager::Awake() {
    instance = this;
    engine().SurviveLoads(object);
}

void AdManager::OnDestroy() {
    // A second AdManager that woke later may already have taken over the pointer, so only the
    // current holder clears it.
    if (instance == this) instance = nullptr;
}

void AdManager::InitializeAdManager(bool _playAds) {
    Log::Line("boot: AdManager: START");
    playAds = _playAds;
    // Banners and interstitials need playAds as well as their own switch, while rewarded ads need
    // only theirs. With playAds false and rewardedAds true the package still starts; with playAds
    // true and all three switches off it does not.
    if ((playAds && (bannerAds || interstitialAds)) || rewardedAds) {
        Log::Line("boot: AdManager: INITIALIZING ADS");
        InitServices();
    } else {
        // No listener call will follow on this path, so the skip itself has to be reported here.
        report->BootLine("boot: AdManager: DON'T INITIALIZE");
        report->BootAdsSkip();
    }
}

void AdManager::InitServices() {
    // This catches only what Initialize throws before it returns, such as HouseAds refusing an
    // empty game id. A failure found later arrives through OnInitializationFailed; both routes
    // report BootAdsEnd(false).
    try {
        package->Initialize(GameId(), false, this);
    } catch (const std::exception& e) {
        InitializationFailed(e);
    }
}

void AdManager::InitializationFailed(const std::exception& e) {
    Log::Line(std::string("Initialization Failed: ") + e.what());
    report->BootAdsEnd(false);
}

void AdManager::OnInitializationComplete() {
    Log::Line("Ads initialization complete.");
    report->BootAdsEnd(true);
    InitializationComplete();
}

void AdManager::InitializationComplete() {
    if (bannerAds && playAds) {
        package->SetBannerPosition(BannerPosition::BOTTOM_CENTER);
        LoadBannerAd();
    }
    if (interstitialAds && playAds) LoadInterstitialAd();
    // Rewarded ads are the player's choice, so they do not depend on playAds.
    if (rewardedAds) LoadRewardedAd();
}

void AdManager::OnInitializationFailed(AdsInitializationError error, const std::string& message) {
    Log::Line(std::string("Ads initialization failed: ") + Name(error) + " - " + message);
    report->BootAdsEnd(false);
}

void AdManager::LoadBannerAd() {
    package->LoadBanner(BannerUnit(), {.loadCallback =
                                           [] {
                                               // The callback captures nothing and goes through
                                               // instance, so an AdManager must still be registered
                                               // when the banner's answer arrives.
                                               Log::Line("Banner loaded");
                                               instance->report->bannerAdsResult(true);
                                           },
                                       .errorCallback =
                                           [](const std::string& message) {
                                               Log::Line("Banner Error: " + message);
                                           }});
}

void AdManager::LoadInterstitialAd() {
    package->Load(InterstitialUnit(), this);
}

void AdManager::LoadRewardedAd() {
    package->Load(RewardedUnit(), this);
}

void AdManager::OnAdsAdLoaded(const std::string& adUnitId) {
    AdsReport& app = *report;
    if (isAndroid) {
        if (adUnitId == rewardedUnitId) app.RewarededAdsResult(true);
        if (adUnitId == interstitialUnitId) app.InterstitialAdsResult(true);
    } else {
        if (adUnitId == bannerUnitIdiOS) app.bannerAdsResult(true);
        if (adUnitId == rewardedUnitIdiOS) app.RewarededAdsResult(true);
        if (adUnitId == interstitialUnitIdiOS) app.InterstitialAdsResult(true);
    }
}

void AdManager::OnAdsFailedToLoad(const std::string& adUnitId, AdsLoadError error,
                                  const std::string& message) {
    Log::Line("Error loading Ad Unit: " + adUnitId + " - " + Name(error) + " - " + message);
    AdsReport& app = *report;
    if (adUnitId == BannerUnit()) app.bannerAdsResult(false);
    if (adUnitId == RewardedUnit()) app.RewarededAdsResult(false);
    if (adUnitId == InterstitialUnit()) app.InterstitialAdsResult(false);
}

void AdManager::ShowBannerAd() {
    // The flag is set when the banner is requested, not when it appears, so repeated calls send a
    // single request.
    if (bannerShowing) return;
    bannerShowing = true;
    package->ShowBanner(BannerUnit(), {});
}

void AdManager::ShowInterstitialAd() {
    // playAds starts false, so nothing is shown before InitializeAdManager has switched it on.
    if (playAds && package->IsInitialized()) package->Show(InterstitialUnit(), this);
}

void AdManager::ShowRewardedAd() {
    if (!isAndroid || !package->IsInitialized()) return;
    try {
        package->Show(rewardedUnitId, this);
        Log::Line("Ad shown!");
    } catch (const std::exception&) {
        Log::Line("RewardedAd Failed");
    }
}

void AdManager::OnAdsShowComplete(const std::string& adUnitId, AdsShowCompletionState) {
    // The next ad break needs an ad of its own.
    if (adUnitId == InterstitialUnit()) LoadInterstitialAd();
}

void AdManager::OnAdsShowFailure(const std::string& adUnitId, AdsShowError error,
                                 const std::string& message) {
    Log::Line("Error showing Ad Unit " + adUnitId + ": " + Name(error) + " - " + message);
}

void AdManager::TurnOffAds(bool bannerOn) {
    // This blocks later interstitials even if one is already loaded. ShowRewardedAd does not look
    // at playAds, so rewarded ads stay available.
    playAds = false;
    if (bannerOn) package->HideBanner();
}

}  // namespace sq
