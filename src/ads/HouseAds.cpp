/*
 * Answers ad requests from a local list by queueing each reply on the engine, so a caller gets
 * control back before its listener is called. A full-screen unit must be initialised, loaded and
 * then shown; showing uses up the load, and closing the card releases the game and reports
 * completion. The non-null showListener_ marks a card as open and keeps a second one out. Banner
 * and card draw from one shared turn counter.
 */
#include "ads/HouseAds.h"

#include <algorithm>
#include <stdexcept>

#include "core/Engine.h"
#include "core/Input.h"
#include "core/SceneObject.h"
#include "core/UiElement.h"
#include "core/UiText.h"

namespace sq {

namespace {
// NextAd returns a reference and ServeBanner keeps its address, so the empty-list case needs an
// object that outlives the call.
const HouseAd kNothing{"", "", nullptr};
// An ad without a wasted function is never wasted; calling an empty std::function would throw.
bool Wasted(const HouseAd& ad) {
    return ad.wasted && ad.wasted();
}
}  // namespace

void HouseAds::Awake() {
    // The close control's delay counts on while the game underneath stands still.
    runsWhilePaused = true;
    banner->SetActive(false);
    panelHouseAd->SetActive(false);
}

void HouseAds::Update(float dt) {
    // The banner stays up across scenes: it moves on once what it shows is what the player has.
    if (bannerAd_ && banner->activeSelf() && Wasted(*bannerAd_)) ServeBanner();
    if (!showing()) return;
    shownFor_ += dt;
    if (shownFor_ >= closeDelay && !btnHouseAdClose->activeSelf()) btnHouseAdClose->SetActive(true);
}

void HouseAds::Answer(std::function<void()> call) {
    engine().Post(std::move(call), answerDelay, object->ref());
}

const HouseAd& HouseAds::NextAd() {
    if (ads.empty()) return kNothing;
    // Skips at most size - 1 ads, so the loop ends even when all are wasted. With three ads and
    // served_ at 4, a wasted ads[1] moves served_ to 5; ads[2] is returned and served_ becomes 6.
    for (size_t tried = 1; tried < ads.size() && Wasted(ads[served_ % ads.size()]); ++tried)
        ++served_;
    return ads[served_++ % ads.size()];
}

void HouseAds::ServeBanner() {
    // This points into the ads vector, so ads must not be changed while a banner may still refer
    // to it.
    bannerAd_ = &NextAd();
    txtBanner->text = bannerAd_->headline;
}

void HouseAds::Initialize(const std::string& gameId, bool, AdsInitializationListener* listener) {
    // Thrown at once rather than queued, which is why AdManager::InitServices wraps the call in a
    // try block.
    if (gameId.empty()) throw std::invalid_argument("the game id is empty");
    Answer([this, listener] {
        if (failInitialize) {
            listener->OnInitializationFailed(AdsInitializationError::INTERNAL_ERROR,
                                             "house ads are switched to fail");
            return;
        }
        // Set before the listener is told, so that code run from the callback already sees
        // IsInitialized() as true.
        initialized_ = true;
        listener->OnInitializationComplete();
    });
}

void HouseAds::Load(const std::string& adUnitId, AdsLoadListener* listener) {
    Answer([this, adUnitId, listener] {
        // The state is read when the answer runs, not when Load was called, so a load queued
        // behind a pending initialisation can still succeed.
        if (!initialized_) {
            listener->OnAdsFailedToLoad(adUnitId, AdsLoadError::INITIALIZE_FAILED,
                                        "the package is not initialised");
        } else if (failLoad) {
            listener->OnAdsFailedToLoad(adUnitId, AdsLoadError::NO_FILL, "no house ad to serve");
        } else {
            // Loading a unit twice keeps one entry, so it pays for one Show; a second Show without
            // another load gets NOT_READY.
            if (std::find(loaded_.begin(), loaded_.end(), adUnitId) == loaded_.end())
                loaded_.push_back(adUnitId);
            listener->OnAdsAdLoaded(adUnitId);
        }
    });
}

void HouseAds::Show(const std::string& adUnitId, AdsShowListener* listener) {
    if (adUnitId.empty()) throw std::invalid_argument("the ad unit id is empty");
    Answer([this, adUnitId, listener] {
        auto at = std::find(loaded_.begin(), loaded_.end(), adUnitId);
        // Checked before the load is used up: a unit refused because another card is open stays
        // loaded and can be shown later.
        if (failShow || showing()) {
            listener->OnAdsShowFailure(
                adUnitId, AdsShowError::INTERNAL_ERROR,
                failShow ? "house ads are switched to fail" : "another ad is showing");
        } else if (at == loaded_.end()) {
            listener->OnAdsShowFailure(adUnitId, AdsShowError::NOT_READY,
                                       "the ad unit has not loaded");
        } else {
            loaded_.erase(at);
            Open(adUnitId, listener);
        }
    });
}

void HouseAds::Open(const std::string& adUnitId, AdsShowListener* listener) {
    const HouseAd& ad = NextAd();
    txtHouseAdHeadline->text = ad.headline;
    txtHouseAdLine->text = ad.line;
    btnHouseAdClose->SetActive(false);
    panelHouseAd->SetActive(true);
    showingUnit_ = adUnitId;
    // From here showing() is true, which starts the close delay in Update and lets CloseAd act.
    showListener_ = listener;
    shownFor_ = 0;
    // The touches in progress end as cancelled in this frame, and the game stands still from
    // the next one, so a squeeze under the ad is neither scored nor left half done.
    engine().input().CancelTouches();
    engine().paused = true;
    listener->OnAdsShowStart(adUnitId);
}

void HouseAds::CloseAd() {
    if (!showing()) return;
    panelHouseAd->SetActive(false);
    engine().paused = false;
    // Listener and unit are copied out because another card may open and overwrite the members
    // before the queued answer runs. Clearing showListener_ now also makes a second press of the
    // close control do nothing.
    AdsShowListener* listener = showListener_;
    std::string unit = showingUnit_;
    showListener_ = nullptr;
    Answer(
        [listener, unit] { listener->OnAdsShowComplete(unit, AdsShowCompletionState::COMPLETED); });
}

void HouseAds::LoadBanner(const std::string&, BannerLoadOptions options) {
    Answer([this, options = std::move(options)] {
        if (!initialized_ || failLoad) {
            if (options.errorCallback)
                options.errorCallback(initialized_ ? "no house banner to serve"
                                                   : "the package is not initialised");
            return;
        }
        bannerLoaded_ = true;
        if (options.loadCallback) options.loadCallback();
    });
}

void HouseAds::ShowBanner(const std::string&, BannerOptions options) {
    Answer([this, options = std::move(options)] {
        if (!bannerLoaded_) return;
        // Kept beyond this call because HideBanner later needs the hide callback.
        bannerOptions_ = options;
        auto* e = banner->GetComponent<UiElement>();
        // Anchor and pivot share the same y, 0 for BOTTOM_CENTER and 1 for every other position.
        float y = position_ == BannerPosition::BOTTOM_CENTER ? 0.0f : 1.0f;
        e->anchorMin = e->anchorMax = {0.5f, y};
        e->pivot = {0.5f, y};
        ServeBanner();
        banner->SetActive(true);
        if (bannerOptions_.showCallback) bannerOptions_.showCallback();
    });
}

void HouseAds::HideBanner() {
    Answer([this] {
        // Hiding a banner that is not up does nothing, so the hide callback does not run for it.
        // bannerLoaded_ is left set, so a hidden banner can be shown again without a new load.
        if (!banner->activeSelf()) return;
        banner->SetActive(false);
        if (bannerOptions_.hideCallback) bannerOptions_.hideCallback();
    });
}

}  // namespace sq
