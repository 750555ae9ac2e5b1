#include <string>
#include <string_view>
#include <vector>

#include "ads/AdManager.h"
#include "ads/AdRules.h"
#include "ads/HouseAds.h"
#include "base/Levels.h"
#include "base/Names.h"
#include "boot/AppManager.h"
#include "boot/AppSceneLoader.h"
#include "boot/DataManager.h"
#include "boot/GameManager.h"
#include "boot/UIBoot.h"
#include "content/Backdrop.h"
#include "content/MenuLook.h"
#include "content/Scenes.h"
#include "core/AnimatorController.h"
#include "core/Engine.h"
#include "level/TouchControl.h"
#include "shell/GameControl.h"

namespace sq {

namespace {

using namespace menu;

constexpr float kFadeIn = 0.5f;
constexpr float kFadeOut = 0.35f;
// Over everything, the hub's UI included, until it has faded out.
constexpr int kBootSortOrder = 20;
// The house ads sit over the game and its boot.
constexpr int kAdsSortOrder = 30;
// Answers of the slow house ads come this late.
constexpr float kSlowAnswer = 3;

// The game's own ads, served in turn, each passed over while the player is already in its mode.
bool InTwoFingerMode() {
    TouchControl* touch = GameControl::Touch();
    return touch && !touch->oneFingerMode;
}
bool InSqueezeLevel() {
    if (!GameControl::Instance) return false;
    const Level* level = LevelByNumber(GameControl::Instance->getCurrentScene());
    return level && std::string_view(level->sceneName) == SceneName::Squeeze;
}
const std::vector<HouseAd> kHouseAds = {
    {"Try two-finger mode", "Pinch each pore between two fingers: switch it on in the options.",
     InTwoFingerMode},
    {"Rate us", "Enjoying squish? A rating on the store helps a lot.", nullptr},
    {"New: Squeeze level", "Blackheads are waiting. Squeeze them out, one plug at a time.",
     InSqueezeLevel},
};

// A level named as the main scene: the boot opens the menu, and once the hub has started this
// goes on into the level the way a level button does, so the hub, its UI and the stored
// options are all in play.
class OpenLevel : public Component {
public:
    int level = 0;

    void Update(float) override {
        GameControl* hub = GameControl::Instance;
        if (!hub || !hub->started) return;
        hub->SetCurrentScene(level);
        hub->LoadScene();
        engine().Remove(object);
    }
};

// The hub's number of a scene it goes on into from the menu (a level or the flathead scene), or 0.
int LevelNumber(const std::string& scene) {
    for (int n = 1; n <= SceneNumber::Flatheads; ++n)
        if (scene == GameControl::SceneName(n)) return n;
    return 0;
}

void BuildBootScreen(Engine& engine) {
    Builder b(engine);
    UiElement* rootElement = b.Stretched("UIBoot", nullptr);
    rootElement->sortOrder = kBootSortOrder;
    SceneObject* root = rootElement->object;
    auto* boot = root->AddComponent<UIBoot>();
    auto* anim = root->AddComponent<AnimatorController>();

    SceneObject* column = b.Element("bootColumn", root, {0, 0}, {1080, 1920})->object;
    b.Title("txtBootLogo", column, "squish", "pop  \xC2\xB7  squeeze  \xC2\xB7  pluck", {0, 450});

    UiImage* track = b.Image("bootProgress", column, art::kUiProgressBack, {0, -120}, 1);
    track->raycastTarget = false;
    UiImage* fill = b.Image("bootProgressBar", track->object, art::kUiProgressFill, {0, 0}, 1);
    fill->raycastTarget = false;
    boot->bootProgressBar = fill;
    b.Text("txtBootLoading", column, "getting ready\xE2\x80\xA6", {0, -30}, {800, 70}, 44, kInk,
           true);

    boot->bootTxt =
        b.Text("bootTxt", column, "", {0, -520}, {980, 560}, 30, kInk, false, UiText::Align::Left);
    boot->bootTxt->verticalAlignment = UiText::VAlign::Top;
    boot->btnBoot = b.Button("btnBoot", column, art::kUiButton, {0, -260}, 520, "BOOT", 80, [boot] {
                         boot->ButtonPressBoot();
                     })->object;

    SceneObject* panel = b.Stretched("panelDataFailed", root)->object;
    boot->panelDataFailed = panel;
    SceneObject* card = Dialog(b, panel, art::kUiPanel, "dataFailedCard");
    b.Text("txtDataFailedTitle", card, "Saved data unreadable", {0, 445}, {800, 120}, 64, kInk,
           true);
    boot->txtDataFailed =
        b.Text("txtDataFailed", card, "", {0, 60}, {780, 560}, 38, kInkSoft, false);
    b.Button("btnStartFresh", card, art::kUiButton, {0, -410}, 600, "Start fresh", 72,
             [boot] { boot->ButtonPressStartFresh(); });

    UiElement* fade = b.Stretched("bootFade", root);
    UiImage* cover = fade->object->AddComponent<UiImage>();
    cover->sprite = GetSprite(art::kUiFade);
    cover->raycastTarget = false;  // clear once faded in, and the screen below must answer
    auto alpha = [fade](float a) { fade->alpha = a; };
    anim->AddState(0, UIBoot::kFadeInState, kFadeIn)
        .Track(AnimationTrack::Float({{0, 1}, {kFadeIn, 0}}, alpha))
        .On(kFadeIn, [boot] { boot->FadeInComplete(); });
    anim->AddState(0, UIBoot::kFadeOutState, kFadeOut)
        .Track(AnimationTrack::Float({{0, 0}, {kFadeOut, 1}}, alpha))
        .On(kFadeOut, [boot] { boot->FaceOutComplete(); });
}

void BuildHouseAdsView(Builder& b, HouseAds* ads, SceneObject* owner) {
    UiElement* rootElement = b.Stretched("HouseAdsView", owner);
    rootElement->sortOrder = kAdsSortOrder;
    SceneObject* root = rootElement->object;

    UiImage* strip = b.Element("houseBanner", root, {0, 0}, kBannerSize, {0.5f, 0}, {0.5f, 0})
                         ->object->AddComponent<UiImage>();
    strip->color = Rgb(255, 246, 214);
    strip->raycastTarget = false;
    ads->banner = strip->object;
    ads->txtBanner = b.Text("txtHouseBanner", strip->object, "", {0, 0},
                            {kBannerSize.x - 40, kBannerSize.y - 10}, 40, kInk, true);

    SceneObject* panel = b.Stretched("panelHouseAd", root)->object;
    ads->panelHouseAd = panel;
    // Opaque: the ad covers the game, and takes every press meant for it.
    b.Veil("panelHouseAdCover", panel, Rgb(40, 22, 60));
    SceneObject* card = b.Image("houseAdCard", panel, art::kUiPanel, {0, 0}, 1)->object;
    b.Text("txtHouseAdTag", card, "Ad", {0, 470}, {800, 70}, 40, kInkSoft, true);
    ads->txtHouseAdHeadline =
        b.Text("txtHouseAdHeadline", card, "", {0, 250}, {800, 260}, 80, kInk, true);
    ads->txtHouseAdLine =
        b.Text("txtHouseAdLine", card, "", {0, -80}, {760, 300}, 48, kInkSoft, false);
    ads->btnHouseAdClose =
        b.RoundButton("btnHouseAdClose", panel, art::kIconClose, {400, 760}, 150, [ads] {
             ads->CloseAd();
         })->object;
}

// The ad service and the package behind it, as the command line asks.
void BuildAdService(Engine& engine, AdsMode mode) {
    SceneObject* object = engine.CreateObject("AdManager");
    auto* house = object->AddComponent<HouseAds>();
    house->ads = kHouseAds;
    house->failInitialize = mode == AdsMode::InitFail;
    house->failLoad = mode == AdsMode::LoadFail;
    house->failShow = mode == AdsMode::ShowFail;
    house->answerDelay = mode == AdsMode::Slow ? kSlowAnswer : 0;
    Builder b(engine);
    BuildHouseAdsView(b, house, object);

    auto* ads = object->AddComponent<AdManager>();
    ads->package = house;
    ads->isAndroid = true;
    ads->gameIdAndroid = "squish-android";
    ads->gameIdIos = "squish-ios";
    ads->bannerUnitId = "Banner_Android";
    ads->bannerUnitIdiOS = "Banner_iOS";
    ads->interstitialUnitId = "Interstitial_Android";
    ads->interstitialUnitIdiOS = "Interstitial_iOS";
    ads->rewardedUnitId = "Rewarded_Android";
    ads->rewardedUnitIdiOS = "Rewarded_iOS";
    bool on = mode != AdsMode::Off;
    ads->bannerAds = ads->interstitialAds = ads->rewardedAds = on;
}

}  // namespace

void BuildBootScene(Engine& engine, const GameSettings& settings) {
    // The boot screen floats over the menu's own view of the skin.
    BuildTitleCamera(engine);
    SceneObject* manager = engine.CreateObject("AppManager");
    auto* app = manager->AddComponent<AppManager>();
    app->debugMode = settings.bootDebug;
    auto* data = manager->AddComponent<DataManager>();
    data->dataFolder = settings.dataFolder;
    app->sDataManager = data;

    SceneObject* game = engine.CreateObject("GameManager");
    game->AddComponent<GameManager>();
    auto* loader = game->AddComponent<AppSceneLoader>();
    int level = LevelNumber(settings.mainScene);
    loader->mainSceneName = level ? SceneName::Main : settings.mainScene;
    if (level) {
        SceneObject* opener = engine.CreateObject("OpenLevel");
        opener->AddComponent<OpenLevel>()->level = level;
        engine.SurviveLoads(opener);
    }

    game->AddComponent<AdRules>();
    BuildAdService(engine, settings.ads);
    BuildBootScreen(engine);
}

}  // namespace sq
