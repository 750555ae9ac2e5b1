#pragma once
// The boot manager: runs the boot's steps in order (data, then ads), writes the boot log and
// keeps the ad readiness flags for the rest of the run.
#include <string_view>

#include "base/AdsReport.h"
#include "core/Component.h"

namespace sq {

class DataManager;

class AppManager : public Component, public AdsReport {
public:
    static AppManager* instance;

    DataManager* sDataManager = nullptr;
    // Waits for the boot button, and shows every boot message on the boot screen.
    bool debugMode = false;
    bool bannerReady = false;
    bool rewardedReady = false;
    bool interstitialReady = false;
    bool playBannerWhenReady = false;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;

    void StartBoot();
    void BootDataStart();
    void BootDataEnd(bool success);
    void BootAdsStart();
    void BootLine(std::string_view line) override;
    void BootAdsEnd(bool success) override;
    void BootAdsSkip() override;
    void BootGame();

    // The gates every ad request passes, and the ad service's results.
    void ShowBannerAd();
    void ShowInterstitialAd();
    void ShowRewardedAd();
    void RewardedAdFinished(bool) {}  // a watched rewarded ad grants nothing
    void bannerAdsResult(bool success) override;
    void InterstitialAdsResult(bool success) override;
    void RewarededAdsResult(bool success) override;
    // After a failed data step: keeps the unreadable file aside and runs the data step again.
    void StartFresh();

private:
    bool AdsAllowed() const;
};

}  // namespace sq
