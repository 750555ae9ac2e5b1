#pragma once
// The ad service: the only code that talks to the ads package. It starts the package during the
// boot, loads one ad of each kind switched on, shows ads when the boot manager's gates let a
// request through, and turns the package's answers into results for the boot manager.
#include <string>

#include "base/AdsReport.h"
#include "core/AdsPackage.h"
#include "core/Component.h"

namespace sq {

class AdManager : public Component,
                  public AdsInitializationListener,
                  public AdsLoadListener,
                  public AdsShowListener {
public:
    static AdManager* instance;

    AdsPackage* package = nullptr;  // the content's; lives as long as this
    AdsReport* report = nullptr;    // the boot manager installs itself before the ads step
    // True selects the Android game id and units, false the iOS ones.
    bool isAndroid = true;
    std::string gameIdAndroid, gameIdIos;
    std::string bannerUnitId, bannerUnitIdiOS;
    std::string interstitialUnitId, interstitialUnitIdiOS;
    std::string rewardedUnitId, rewardedUnitIdiOS;
    bool bannerAds = true;
    bool rewardedAds = true;
    bool interstitialAds = true;

    void Awake() override;
    void OnDestroy() override;

    void InitializeAdManager(bool _playAds);
    void InitServices();
    void InitializationComplete();
    void InitializationFailed(const std::exception& e);
    void LoadBannerAd();
    void LoadInterstitialAd();
    void LoadRewardedAd();
    void ShowBannerAd();
    void ShowInterstitialAd();
    void ShowRewardedAd();
    bool PlayAds() const { return playAds; }
    void TurnOffAds(bool bannerOn);
    bool BannerShowing() const { return bannerShowing; }

    void OnInitializationComplete() override;
    void OnInitializationFailed(AdsInitializationError error, const std::string& message) override;
    void OnAdsAdLoaded(const std::string& adUnitId) override;
    void OnAdsFailedToLoad(const std::string& adUnitId, AdsLoadError error,
                           const std::string& message) override;
    void OnAdsShowFailure(const std::string& adUnitId, AdsShowError error,
                          const std::string& message) override;
    void OnAdsShowStart(const std::string&) override {}
    void OnAdsShowClick(const std::string&) override {}
    void OnAdsShowComplete(const std::string& adUnitId, AdsShowCompletionState state) override;

private:
    bool bannerShowing = false;
    bool playAds = false;

    const std::string& GameId() const { return isAndroid ? gameIdAndroid : gameIdIos; }
    const std::string& BannerUnit() const { return isAndroid ? bannerUnitId : bannerUnitIdiOS; }
    const std::string& InterstitialUnit() const {
        return isAndroid ? interstitialUnitId : interstitialUnitIdiOS;
    }
    const std::string& RewardedUnit() const {
        return isAndroid ? rewardedUnitId : rewardedUnitIdiOS;
    }
};

}  // namespace sq
