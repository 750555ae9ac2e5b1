#pragma once
// The ads package the game ships with: it serves the game's own ads, drawn by the game, as a
// banner strip and as a full-screen card whose close control comes up after a few seconds (the
// same card for interstitial and rewarded units). While the card is up the game underneath is
// paused and every touch in progress ends as cancelled. Its faults can be switched on, to see
// and test the game's failure paths.
#include <functional>
#include <string>
#include <vector>

#include "core/AdsPackage.h"
#include "core/Component.h"

namespace sq {

class SceneObject;
class UiText;

struct HouseAd {
    std::string headline;
    std::string line;
    // True while the player is already in what the ad advertises, so it would be wasted.
    std::function<bool()> wasted;
};

class HouseAds : public Component, public AdsPackage {
public:
    std::vector<HouseAd> ads;  // served in turn
    bool failInitialize = false;
    bool failLoad = false;  // banner and full-screen units alike
    bool failShow = false;
    float answerDelay = 0;  // seconds each answer waits beyond the next frame
    float closeDelay = 3;   // seconds, of real time, before the card can be closed

    SceneObject* banner = nullptr;
    UiText* txtBanner = nullptr;
    SceneObject* panelHouseAd = nullptr;
    UiText* txtHouseAdHeadline = nullptr;
    UiText* txtHouseAdLine = nullptr;
    SceneObject* btnHouseAdClose = nullptr;

    void Awake() override;
    void Update(float dt) override;

    void Initialize(const std::string& gameId, bool testMode,
                    AdsInitializationListener* listener) override;
    bool IsInitialized() const override { return initialized_; }
    void Load(const std::string& adUnitId, AdsLoadListener* listener) override;
    void Show(const std::string& adUnitId, AdsShowListener* listener) override;
    void SetBannerPosition(BannerPosition position) override { position_ = position; }
    void LoadBanner(const std::string& adUnitId, BannerLoadOptions options) override;
    void ShowBanner(const std::string& adUnitId, BannerOptions options) override;
    void HideBanner() override;

    // The card's close control.
    void CloseAd();
    bool showing() const { return showListener_ != nullptr; }

private:
    bool initialized_ = false;
    bool bannerLoaded_ = false;
    BannerPosition position_ = BannerPosition::BOTTOM_CENTER;
    std::vector<std::string> loaded_;  // full-screen units loaded and not shown since
    size_t served_ = 0;
    std::string showingUnit_;
    AdsShowListener* showListener_ = nullptr;
    float shownFor_ = 0;
    BannerOptions bannerOptions_;
    const HouseAd* bannerAd_ = nullptr;

    void Answer(std::function<void()> call);
    // The next ad in turn that is not wasted on the player (any, when all are).
    const HouseAd& NextAd();
    void ServeBanner();
    void Open(const std::string& adUnitId, AdsShowListener* listener);
};

}  // namespace sq
