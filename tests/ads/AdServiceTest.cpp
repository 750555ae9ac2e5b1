// The ad service through the house ads, in-process: the boot's three outcomes and their lines,
// the gates, the banner, the ad break with its countdown, and the interstitial over the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "ads/HouseAds.h"
#include "boot/AppManager.h"
#include "boot/GameManager.h"
#include "content/Content.h"
#include "core/Camera.h"
#include "core/Ui.h"
#include "core/UiButton.h"
#include "core/UiText.h"
#include "level/ObjectPooler.h"
#include "level/TouchControl.h"
#include "shell/AdBreak.h"
#include "shell/GameControl.h"
#include "shell/UIControl.h"
#include "support/GameFixture.h"

namespace sq {
namespace {

using Lines = std::vector<std::string>;

struct AdServiceTest : GameFixture {
    // Builds the boot; `tweak` changes the ad service's editor settings before the ads step.
    void Boot(AdsMode mode, void (*tweak)(AdManager&) = nullptr) {
        RegisterContent(engine, {.mainScene = "Main", .dataFolder = dir.string(), .ads = mode});
        Frames(1);
        if (tweak) tweak(*AdManager::instance);
        for (int i = 0; i < 600 && !GameControl::Instance; ++i) Frames(1);
        ASSERT_NE(GameControl::Instance, nullptr);
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    // The ad service's lines and the boot manager's answers to it, in order.
    static Lines AdLines() {
        Lines out;
        for (const std::string& l : Log::Lines()) {
            bool data = l.find("DATA") != std::string::npos;
            bool boot =
                l.rfind("boot: AppManager: ", 0) == 0 || l.rfind("boot: AdManager: ", 0) == 0;
            if ((boot && !data) || l.rfind("Ads ", 0) == 0 || l.rfind("Initialization", 0) == 0 ||
                l.rfind("Banner", 0) == 0 || l.rfind("Error ", 0) == 0 || l == "Ad shown!" ||
                l == "RewardedAd Failed")
                out.push_back(l);
        }
        return out;
    }
    HouseAds& House() { return *AdManager::instance->object->GetComponent<HouseAds>(); }
    AppManager& App() { return *AppManager::instance; }
    UIControl& Ui() { return *UIControl::Instance; }
    AdBreak& Ad() { return *Ui().adBreak; }
    bool PanelUp() { return Ad().btnWatchAd->interactable; }
    void EnterPop() {
        GameControl::Instance->SetCurrentScene(2);
        GameControl::Instance->LoadScene();
        Seconds(1);
    }
    void Points(int n) {
        for (int i = 0; i < n; ++i) GameControl::Instance->ScorePoint();
    }
    void Tap(const std::string& element) {
        std::optional<Vec2> at = engine.ui().CenterOf(element);
        ASSERT_TRUE(at) << element << " is not shown";
        engine.input().FingerDown(9, *at);
        Frames(1);
        engine.input().FingerUp(9);
        Frames(1);
    }
    // Runs until the house ad can be closed, and closes it.
    void CloseHouseAd() {
        for (int i = 0; i < 600 && !House().btnHouseAdClose->activeSelf(); ++i) Frames(1);
        Tap("btnHouseAdClose");
    }
};

const Lines kStart = {"boot: AppManager: ADS START", "boot: AdManager: START"};
Lines Then(Lines more) {
    Lines all = kStart;
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

struct BootCase {
    const char* name;
    AdsMode mode;
    void (*tweak)(AdManager&);
    Lines lines;
};

struct AdBootTest : AdServiceTest, ::testing::WithParamInterface<BootCase> {};

// Every outcome is said once and nothing is tried again: the lines are the same ten seconds on.
TEST_P(AdBootTest, SaysItsOutcomeOnceAndRetriesNothing) {
    const BootCase& c = GetParam();
    Boot(c.mode, c.tweak);
    Seconds(2);
    EXPECT_EQ(AdLines(), c.lines);
    Seconds(10);
    GameControl::Instance->LoadScene();
    Seconds(2);
    EXPECT_EQ(AdLines(), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, AdBootTest,
    ::testing::Values(
        BootCase{
            "Ok", AdsMode::Ok, nullptr,
            Then({"boot: AdManager: INITIALIZING ADS", "Ads initialization complete.",
                  "boot: AppManager: ADS LOADED", "Banner loaded",
                  "boot: AppManager: BANNER AD LOADED", "boot: AppManager: INTERSTITIAL AD LOADED",
                  "boot: AppManager: REWARDED AD LOADED"})},
        BootCase{"InitFails", AdsMode::InitFail, nullptr,
                 Then({"boot: AdManager: INITIALIZING ADS",
                       "Ads initialization failed: INTERNAL_ERROR - house ads are switched to fail",
                       "boot: AppManager: ADS FAILED"})},
        BootCase{
            "InitThrows", AdsMode::Ok, [](AdManager& a) { a.gameIdAndroid.clear(); },
            Then({"boot: AdManager: INITIALIZING ADS",
                  "Initialization Failed: the game id is empty", "boot: AppManager: ADS FAILED"})},
        BootCase{"Off", AdsMode::Off, nullptr,
                 Then({"boot: AdManager: DON'T INITIALIZE", "boot: AppManager: BOOT ADS SKIPPED"})},
        // A banner that fails says only so; the full-screen units report their failures.
        BootCase{
            "LoadsFail", AdsMode::LoadFail, nullptr,
            Then({"boot: AdManager: INITIALIZING ADS", "Ads initialization complete.",
                  "boot: AppManager: ADS LOADED", "Banner Error: no house banner to serve",
                  "Error loading Ad Unit: Interstitial_Android - NO_FILL - no house ad to serve",
                  "boot: AppManager: INTERSTITIAL AD FAILED LOAD",
                  "Error loading Ad Unit: Rewarded_Android - NO_FILL - no house ad to serve",
                  "boot: AppManager: REWARDED AD FAILED LOAD"})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdServiceTest, OffMakesNoPackageCallAndNoAdBreak) {
    Boot(AdsMode::Off);
    EnterPop();
    Points(41);
    Frames(2);
    EXPECT_FALSE(House().IsInitialized());
    EXPECT_FALSE(House().banner->activeSelf());
    // The user data still allows ads, but no interstitial ever loads.
    EXPECT_FALSE(PanelUp());
    EXPECT_EQ(GameControl::Instance->adcount(), 0);
}

// Asked for at the hub's start before it has loaded, the banner comes up the moment it loads,
// and stays the same banner through every later request.
TEST_F(AdServiceTest, TheBannerAskedForEarlyShowsWhenItLoadsAndOnlyOnce) {
    Boot(AdsMode::Slow);
    EXPECT_TRUE(App().playBannerWhenReady);
    EXPECT_FALSE(App().bannerReady);
    while (!App().bannerReady) Frames(1);
    EXPECT_FALSE(House().banner->activeSelf());  // the show is answered in a later frame
    Seconds(3.1f);
    ASSERT_TRUE(House().banner->activeSelf());
    const std::string first = House().txtBanner->text;
    EXPECT_EQ(first, "Rate us");  // the first ad in turn asks for the mode the player is in
    EnterPop();
    Points(3);
    Seconds(4);
    EXPECT_EQ(House().txtBanner->text, first);
    EXPECT_TRUE(AdManager::instance->BannerShowing());
}

// The banner passes over an ad for the mode the player is already in, and moves on from one once
// the player is: into the level it advertises, or into the finger mode it does.
TEST_F(AdServiceTest, TheBannerNeverAdvertisesTheModeThePlayerIsIn) {
    Boot(AdsMode::Slow);  // the banner comes up once the ads are set as below
    GameControl::Touch()->oneFingerMode = true;
    std::vector<HouseAd>& ads = House().ads;
    auto squeeze = std::find_if(ads.begin(), ads.end(), [](const HouseAd& ad) {
        return ad.headline == "New: Squeeze level";
    });
    ASSERT_NE(squeeze, ads.end());
    std::rotate(ads.begin(), squeeze, ads.end());  // it comes up first, on the menu
    for (int i = 0; i < 600 && !House().banner->activeSelf(); ++i) Frames(1);
    ASSERT_TRUE(House().banner->activeSelf());
    EXPECT_EQ(House().txtBanner->text, "New: Squeeze level");
    GameControl::Instance->SetCurrentScene(3);
    GameControl::Instance->LoadScene();
    Frames(2);
    EXPECT_EQ(House().txtBanner->text, "Try two-finger mode");
    GameControl::Touch()->oneFingerMode = false;
    Frames(2);
    EXPECT_EQ(House().txtBanner->text, "Rate us");
}

TEST_F(AdServiceTest, ABannerThatFailedToLoadIsNeverShown) {
    Boot(AdsMode::LoadFail);
    EnterPop();
    Points(2);
    Seconds(1);
    EXPECT_FALSE(House().banner->activeSelf());
    EXPECT_FALSE(App().bannerReady);
}

// The 41st point opens the ad break; 5 to 1 a second apart, then one interstitial over a game
// that stands still, and once it is closed the next one loads.
TEST_F(AdServiceTest, TheAdBreakCountsDownShowsTheInterstitialAndLoadsTheNext) {
    Boot(AdsMode::Ok);
    EnterPop();
    ASSERT_TRUE(App().interstitialReady);
    Points(40);
    EXPECT_FALSE(PanelUp());
    Points(1);
    EXPECT_EQ(GameControl::Instance->adcount(), 0);
    ASSERT_TRUE(PanelUp());
    std::vector<std::pair<int, std::string>> shown;  // frame, text
    for (int f = 0; f < 6 * 60 && !House().showing(); ++f) {
        const std::string& t = Ad().txtAdCountDown->text;
        if (shown.empty() || shown.back().second != t) shown.emplace_back(f, t);
        Frames(1);
    }
    ASSERT_EQ(shown.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(shown[i].second, " Watch Ad: " + std::to_string(5 - i));
        EXPECT_NEAR(shown[i].first, 60 * i, 1);
    }
    EXPECT_FALSE(PanelUp());
    EXPECT_FALSE(App().interstitialReady);
    ASSERT_TRUE(House().showing());
    Frames(1);
    float t = engine.time();
    Seconds(1);
    EXPECT_EQ(engine.time(), t);  // paused
    EXPECT_FALSE(House().btnHouseAdClose->activeSelf());
    CloseHouseAd();
    EXPECT_FALSE(House().showing());
    Frames(3);
    EXPECT_GT(engine.time(), t);
    EXPECT_TRUE(App().interstitialReady);
}

// Pressed at 3 the button asks at once; the countdown's end asks nothing more.
TEST_F(AdServiceTest, TheButtonAsksOnceAndTheCountdownEndAsksNothing) {
    Boot(AdsMode::Ok);
    EnterPop();
    Ui().ShowAdPanel();
    while (Ad().txtAdCountDown->text != " Watch Ad: 3") Frames(1);
    Tap("btnWatchAd");
    Frames(1);
    ASSERT_TRUE(House().showing());
    CloseHouseAd();
    Frames(2);
    ASSERT_TRUE(App().interstitialReady);  // the next one
    Seconds(3);
    EXPECT_FALSE(House().showing());
    EXPECT_TRUE(App().interstitialReady);
}

// A scene load hides the panel; the countdown still ends with the request.
TEST_F(AdServiceTest, ASceneChangeDuringTheAdBreakHidesItAndTheCountdownStillAsks) {
    Boot(AdsMode::Ok);
    EnterPop();
    Ui().ShowAdPanel();
    Seconds(2);
    GameControl::Instance->SetCurrentScene(0);
    GameControl::Instance->LoadScene();
    Frames(1);
    EXPECT_FALSE(PanelUp());
    Seconds(2.9f);
    EXPECT_FALSE(House().showing());
    Seconds(0.2f);
    EXPECT_TRUE(House().showing());
}

// After a failed show no interstitial loads again, so the next ad break opens nothing.
TEST_F(AdServiceTest, AFailedShowMeansNoFurtherInterstitial) {
    Boot(AdsMode::ShowFail);
    EnterPop();
    Points(41);
    ASSERT_TRUE(PanelUp());
    Ad().PlayAd();
    Seconds(1);
    Lines lines = AdLines();
    EXPECT_EQ(lines.back(),
              "Error showing Ad Unit Interstitial_Android: INTERNAL_ERROR - house ads are "
              "switched to fail");
    Seconds(5);
    EXPECT_FALSE(App().interstitialReady);
    Points(41);
    EXPECT_FALSE(PanelUp());
    EXPECT_EQ(GameControl::Instance->adcount(), 0);
}

// The next interstitial loads only after the last was watched: an ad break due before that
// resets the counter and opens nothing.
TEST_F(AdServiceTest, AnAdBreakBeforeTheNextInterstitialLoadedOpensNothing) {
    Boot(AdsMode::Slow);
    EnterPop();
    while (!App().interstitialReady) Frames(1);
    GameManager::instance->TryInsterstitialAd();
    while (!House().showing()) Frames(1);
    CloseHouseAd();
    Points(41);
    EXPECT_EQ(GameControl::Instance->adcount(), 0);
    EXPECT_FALSE(PanelUp());
}

struct RewardedCase {
    const char* name;
    bool isAndroid;
    bool shows;
};
struct RewardedTest : AdServiceTest, ::testing::WithParamInterface<RewardedCase> {};

// Rewarded ads load on both platforms but show only on Android.
TEST_P(RewardedTest, ShowsOnlyOnAndroid) {
    const RewardedCase& c = GetParam();
    Boot(
        AdsMode::Ok, c.isAndroid ? nullptr : +[](AdManager& a) { a.isAndroid = false; });
    Seconds(1);
    ASSERT_TRUE(App().rewardedReady);
    Lines before = AdLines();
    GameManager::instance->TryRewardedAd();
    Frames(2);
    EXPECT_EQ(House().showing(), c.shows);
    if (c.shows) before.push_back("Ad shown!");
    EXPECT_EQ(AdLines(), before);  // nothing at all is asked of the package on iOS
}

INSTANTIATE_TEST_SUITE_P(Platforms, RewardedTest,
                         ::testing::Values(RewardedCase{"Android", true, true},
                                           RewardedCase{"Ios", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The player's squeeze under the ad ends as cancelled and is not scored; play goes on after.
TEST_F(AdServiceTest, TheInterstitialCancelsTheSqueezeAndPausesTheGame) {
    engine.prefs().SetInt("OneFingerMode", 1);
    engine.prefs().SetInt("TPimpleB", 1);
    Boot(AdsMode::Ok);
    EnterPop();
    SceneObject* pimple = nullptr;
    for (SceneObject* o : ObjectPooler::Instance->poolDictionary.at("PimpleStatic").items)
        if (o->activeSelf()) pimple = o;
    ASSERT_NE(pimple, nullptr);
    Vec2 at = Camera::main()->WorldToScreenPoint(pimple->position()).xy();
    engine.input().FingerDown(0, at);
    Frames(20);
    TouchControl& touch = *GameControl::Touch();
    ASSERT_TRUE(touch.touchStarted);
    GameManager::instance->TryInsterstitialAd();
    Frames(3);
    ASSERT_TRUE(House().showing());
    EXPECT_FALSE(touch.touchStarted);
    Seconds(5);  // the finger stays down all along
    CloseHouseAd();
    Seconds(4);
    EXPECT_EQ(engine.prefs().GetInt("ScoreTotal", 0), 0);
    engine.input().FingerUp(0);
    Frames(2);
}

TEST_F(AdServiceTest, TurningAdsOffHidesTheBannerAndRefusesInterstitials) {
    Boot(AdsMode::Ok);
    Seconds(1);
    ASSERT_TRUE(House().banner->activeSelf());
    AdManager::instance->TurnOffAds(true);
    Frames(2);
    EXPECT_FALSE(House().banner->activeSelf());
    EXPECT_FALSE(AdManager::instance->PlayAds());
    AdManager::instance->ShowInterstitialAd();
    Frames(2);
    EXPECT_FALSE(House().showing());
}

}  // namespace
}  // namespace sq
