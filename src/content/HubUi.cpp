/*
 * Builds the hub's whole interface in code: the bar over play, the start menu with its level card,
 * the options, the prompts, the ad panel and the scene fade. BuildHubUi first puts the controllers
 * on one root object. Each builder then creates one part under that root, stores its objects in
 * the controllers' fields and gives its buttons callbacks that call back into them. The builders
 * also hand out a few elements, which BuildAnimations binds to timed tracks and end-of-state
 * events. The order of calls matters twice: later children draw over earlier ones, and the
 * animations need elements that already exist.
 */
#include "content/HubUi.h"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Levels.h"
#include "base/Names.h"
#include "content/Art.h"
#include "content/MenuLook.h"
#include "content/Paint.h"
#include "content/Sounds.h"
#include "content/Sprites.h"
#include "core/AnimatorController.h"
#include "core/AudioClip.h"
#include "core/Engine.h"
#include "core/Ui.h"
#include "core/UiButton.h"
#include "core/UiElement.h"
#include "core/UiImage.h"
#include "core/UiText.h"
#include "shell/AdBreak.h"
#include "shell/GameControl.h"
#include "shell/OptionsMenu.h"
#include "shell/RatePrompt.h"
#include "shell/SceneFade.h"
#include "shell/ScoreBoard.h"
#include "shell/ScoreFeedback.h"
#include "shell/SoundManager.h"
#include "shell/StartMenu.h"
#include "shell/UIControl.h"

namespace sq {

namespace {

using namespace menu;

constexpr Rgba kGold = Rgb(255, 204, 64);

// Above the level's own overlays, so that fades and prompts cover everything.
constexpr int kHubUiSortOrder = 10;

// The UI animations' lengths, in seconds.
constexpr float kFadeIn = 0.5f;
// Shorter than the fade in. It is both the state's length and the time of its end event, so the
// two stay in step when it is changed.
constexpr float kFadeOut = 0.35f;
constexpr float kOptionsIn = 0.36f;
constexpr float kOptionsOut = 0.28f;
constexpr float kSelectOpen = 0.3f;
constexpr float kSelectClose = 0.2f;
// The delay between one level button's start and the next. A single bounce lasts 0.36 s, so
// neighbouring bounces overlap.
constexpr float kBounceStagger = 0.07f;

// The clips are made once, on the first call, and then kept for the rest of the run. BuildHubUi
// stores pointers to the elements, so this vector must not grow or be reordered afterwards.
const std::vector<AudioClip>& PopClips() {
    static const std::vector<AudioClip> clips = [] {
        std::vector<AudioClip> made;
        for (const ClipPcm& pcm : GameSounds())
            made.emplace_back(pcm.name, pcm.samples, pcm.sampleRate);
        return made;
    }();
    return clips;
}

// A bar hung from the top of the canvas reaches across its whole width, whatever the window.
void AcrossTheTop(UiElement* e) {
    // With the anchors on the two edges, a width of 0 means no difference from the canvas width.
    // Only x is touched, so the height and the hang from the top stay as the caller set them.
    e->anchorMin.x = 0;
    e->anchorMax.x = 1;
    e->sizeDelta.x = 0;
}

// A round button of the top bar sits in the bar's left (0) or right (1) corner, where it sits on
// the reference canvas.
void InCorner(UiButton* button, float side) {
    // The distance from the button's anchor point to the nearer edge of the bar. On the right it
    // has to be negative to point inwards: side 1 gives x = -100. The x given when the button was
    // made is overwritten, while its y is kept.
    constexpr float kCornerInset = 100;
    UiElement* e = button->GetComponent<UiElement>();
    e->anchorMin.x = e->anchorMax.x = side;
    e->anchoredPosition.x = side == 0 ? kCornerInset : -kCornerInset;
}

// The "+1" of every point, placed by ScoreFeedback at the pore's screen point as it rises.
void BuildPointRises(Builder& b, ScoreFeedback* feedback, SceneObject* root) {
    // ScoreFeedback decides how many rises there are; one element is made for each slot it already
    // has. They start inactive and are reused from there, so no element is created while points
    // are being scored.
    for (size_t i = 0; i < feedback->rises.size(); ++i) {
        std::string name = "pointRise" + std::to_string(i);
        UiElement* e = b.Element(name, root, {0, 0}, {300, 150}, {0, 0});
        // The child's name is "txt" plus the element's own, such as "txtpointRise0". The lookup
        // below finds the text by exactly that name, so the two must change together.
        b.Lettering("txt" + name, e->object, "+1", {0, 0}, {300, 150}, 104, true);
        // Gold like the total it adds to, so it reads on pale skin too.
        e->object->FindChild("txt" + name)->GetComponent<UiText>()->color = kGold;
        e->object->SetActive(false);
        feedback->rises[i].element = e;
    }
}

// Besides filling in StartMenu's fields, this hands two things on to BuildAnimations:
// `levelButtons`, whose order is the order of the bounce, and `levelSelect`, the card that opens
// and closes.
void BuildStartMenu(Builder& b, UIControl* ui, SceneObject* root,
                    std::vector<UiElement*>& levelButtons, UiElement*& levelSelect) {
    StartMenu* menu = ui->menu;
    SceneFade* fade = ui->fade;
    SceneObject* panel = b.Stretched("panelStart", root)->object;
    menu->panelStart = panel;
    // Two columns over each other on a portrait screen, side by side on a landscape one
    // (StartMenu places them): the title with the score, and the way into the levels.
    SceneObject* column = b.Element("titleColumn", panel, {0, 0}, {1080, 1920})->object;
    menu->titleColumn = column->GetComponent<UiElement>();

    b.Title("txtLogo", column, "squish", "pop  \xC2\xB7  squeeze  \xC2\xB7  pluck", {0, 450});

    UiImage* badge = b.Image("scoreBadge", column, art::kUiProgressBack, {0, 140}, 0.9f);
    // The badge is only a backing for the score, so it must not catch presses.
    badge->raycastTarget = false;
    ui->scores->txtScoreStart = b.Text("txtScoreStart", badge->object, "Total Score: 0", {0, 0},
                                       {640, 90}, 50, kWhite, true);

    column = b.Element("playColumn", panel, {0, 0}, {1080, 1920})->object;
    menu->playColumn = column->GetComponent<UiElement>();
    b.Button("btnLevelSelect", column, art::kUiButton, {0, -90}, 640, "PLAY", 88,
             [menu] { menu->LevelSelect(); });

    levelSelect = b.Image("levelSelect", column, art::kUiPanelSmall, {0, -540}, 1)
                      ->object->GetComponent<UiElement>();
    // The pivot moves to the card's top edge so that scaling opens it downwards from there.
    // Raising y by half the height makes up for the move and leaves the card where it was: one 600
    // high, placed at -540, would end with y = -240.
    levelSelect->pivot = {0.5f, 1};
    levelSelect->anchoredPosition.y += levelSelect->sizeDelta.y / 2;
    SceneObject* card = levelSelect->object;
    card->SetActive(false);
    b.Text("txtChooseLevel", card, "Choose a level", {0, 222}, {760, 90}, 60, kInk, true);
    // By level number; each button reads its level's title.
    struct Entry {
        const char* name;
        std::string_view art;
        Vec2 pos;
    };
    // The place in this table is the level number minus one, so level 1 takes "btnPluck" in the
    // upper left. The rows must follow the level numbers, not the order of kLevels.
    const Entry entries[] = {
        {"btnPluck", art::kUiButtonAlt, {-205, 80}},
        {"btnPop", art::kUiButton, {205, 80}},
        {"btnSqueeze", art::kUiButton, {-205, -70}},
        {"btnRandom", art::kUiButtonAlt, {205, -70}},
    };
    // A level added without a button, or the reverse, stops the build here. It checks only the
    // count; the numbers themselves must still run from 1 without gaps for the index below to stay
    // in range.
    static_assert(std::size(entries) == kLevels.size());
    for (const Level& level : kLevels) {
        const Entry& e = entries[level.number - 1];
        // The level's number is also the scene number given to the fade. It is copied into the
        // callback by value, as the callback runs long after this loop.
        int scene = level.number;
        UiButton* button = b.Button(e.name, card, e.art, e.pos, 390, level.title, 56,
                                    [fade, scene] { fade->FadeOutStart(scene); });
        levelButtons.push_back(button->GetComponent<UiElement>());
    }
    // Under the levels, the flathead scene with its tools, entered and left the same way.
    UiButton* flatheads =
        b.Button("btnFlatheads", card, art::kUiButton, {0, -220}, 390, SceneName::Flatheads, 56,
                 [fade] { fade->FadeOutStart(SceneNumber::Flatheads); });
    // Added last, so this button bounces after the levels and counts towards the length of the
    // bounce.
    levelButtons.push_back(flatheads->GetComponent<UiElement>());
}

// Fills ScoreBoard's panel and its three texts. It has to run before BuildHubUi collects the score
// texts for `feedback->bounced`.
void BuildGameBar(Builder& b, UIControl* ui, SceneObject* root) {
    ScoreBoard* scores = ui->scores;
    SceneFade* fade = ui->fade;
    UiImage* bar = b.Image("panelGame", root, art::kUiBar, {0, 0}, 1, {0.5f, 1}, {0.5f, 1});
    // Only the back button in the bar should take presses, not the wide image behind it.
    bar->raycastTarget = false;
    AcrossTheTop(bar->object->GetComponent<UiElement>());
    SceneObject* panel = bar->object;
    scores->panelGame = panel;
    // The texts and the button are children of this panel, so switching it on or off shows or
    // hides the whole bar at once.
    panel->SetActive(false);
    // The bar's visible band is its upper 200 units; its centre lies 19 above the sprite's.
    InCorner(b.RoundButton("btnBack", panel, art::kIconBack, {0, 19}, 140,
                           [fade] { fade->FadeOutStart(SceneNumber::Menu); }),
             0);
    scores->txtTitle =
        b.Text("txtTitle", panel, "Hello World", {0, 72}, {640, 70}, 56, kWhite, true);
    scores->txtScoreLevel =
        b.Text("txtScoreLevel", panel, "Score: 0", {0, 16}, {640, 50}, 40, kWhite, false);
    scores->txtScoreTotal = b.Text("txtScoreTotal", panel, "Total Score: 0", {0, -32}, {640, 50},
                                   40, Rgb(255, 236, 160), true);
}

// The options button hangs from the root in a strip of its own, not in the game bar, so hiding the
// bar leaves it in place. Being built after the start menu, it also draws over that.
void BuildOptionsButton(Builder& b, OptionsMenu* options, SceneObject* root) {
    UiElement* coverElement =
        b.Element("optionsCover", root, {0, 0}, {1080, 236}, {0.5f, 1}, {0.5f, 1});
    AcrossTheTop(coverElement);
    SceneObject* cover = coverElement->object;
    options->optionsCover = cover;
    InCorner(b.RoundButton("btnOptions", cover, art::kIconOptions, {0, 19}, 140,
                           [options] { options->OpenOptions(); }),
             1);
}

// The two choices only set the finger mode; the panel is left through the confirm button, so a
// player can switch between them before going on.
void BuildTouchTypePanel(Builder& b, UIControl* ui, SceneObject* root) {
    StartMenu* menu = ui->menu;
    OptionsMenu* options = ui->options;
    SceneObject* panel = b.Stretched("panelTouchType", root)->object;
    menu->panelTouchType = panel;
    panel->SetActive(false);
    SceneObject* card = Dialog(b, panel, art::kUiPanel, "touchTypeCard");
    b.Text("txtTouchTypeTitle", card, "How do you like to squeeze?", {0, 445}, {800, 170}, 64, kInk,
           true);
    b.Text("txtTouchTypeHint", card, "Pick one. You can change it any time in the options.",
           {0, 310}, {780, 110}, 40, kInkSoft, false);
    // Both cards are made with the sprite that also serves as `choiceOther`, so neither looks
    // picked until one is given `choicePicked`. The images are kept for that swap of sprites.
    menu->cardOneFinger =
        b.IconButton("btnOneFinger", card, art::kUiButtonAlt, art::kIconOneFinger, {0, 110}, 720,
                     "One finger", "hold to squeeze", [options] { options->SetFingerMode(true); })
            ->GetComponent<UiImage>();
    menu->cardTwoFinger =
        b.IconButton("btnTwoFinger", card, art::kUiButtonAlt, art::kIconTwoFingers, {0, -130}, 720,
                     "Two fingers", "pinch to squeeze",
                     [options] { options->SetFingerMode(false); })
            ->GetComponent<UiImage>();
    menu->choicePicked = GetSprite(art::kUiButton);
    menu->choiceOther = GetSprite(art::kUiButtonAlt);
    b.Button("btnConfirmTouchType", card, art::kUiButton, {0, -410}, 600, "Let's go!", 72,
             [menu] { menu->CloseTouchSelect(); });
}

// `veil` and `window` are returned separately because they animate differently: the veil fades in
// place while the window slides. The veil is made first, so it lies under the window.
void BuildOptions(Builder& b, OptionsMenu* options, SceneObject* root, UiElement*& veil,
                  UiElement*& window) {
    UiElement* panel = b.Stretched("panelOptions", root);
    options->panelOptions = panel->object;
    veil = b.Veil("optionsVeil", panel->object, kVeil)->object->GetComponent<UiElement>();
    SceneObject* card =
        b.Image("optionsWindow", b.CardRoom("optionsRoom", panel->object), art::kUiPanel, {0, 0}, 1)
            ->object;
    window = card->GetComponent<UiElement>();
    window->shrinkToFit = true;

    b.Text("txtOptionsTitle", card, "Options", {0, 455}, {600, 100}, 76, kInk, true);
    // One row a setting, each toggle reading the current one; pressing it switches.
    const float rows[] = {250, 45, -160, -365};
    const char* labels[] = {"Sound", "Fingers", "Vibration", "Motion"};
    // Labels and rows share an index, and the rows are 205 units apart (250, 45, -160, -365). A
    // further setting needs an entry in both arrays, a higher loop count and its own pair of
    // toggles.
    for (int i = 0; i < 4; ++i)
        b.Text(std::string("txt") + labels[i] + "Label", card, labels[i], {-240, rows[i]},
               {340, 90}, 54, kInk, true, UiText::Align::Left);
    constexpr float kToggleX = 175, kToggleFace = 420;
    // Each toggle is two buttons in the same place, of which one should be active. A button is
    // named for what pressing it does, while its face shows the present state: btnSoundOff reads
    // "On" and turns the sound off.
    options->btnSoundOff =
        b.IconButton("btnSoundOff", card, art::kUiButtonAlt, art::kIconSoundOn, {kToggleX, rows[0]},
                     kToggleFace, "On", "", [options] { options->SetSound(0); })
            ->object;
    options->btnSoundOn =
        b.IconButton("btnSoundOn", card, art::kUiButton, art::kIconSoundOff, {kToggleX, rows[0]},
                     kToggleFace, "Off", "", [options] { options->SetSound(1); })
            ->object;
    // "Off" here means leaving one-finger mode: the face reads "One", and pressing it passes
    // false, the same value the "Two fingers" card sends in the touch type panel.
    options->btnFingerOff = b.IconButton("btnFingerOff", card, art::kUiButtonAlt,
                                         art::kIconOneFinger, {kToggleX, rows[1]}, kToggleFace,
                                         "One", "", [options] { options->SetFingerMode(false); })
                                ->object;
    options->btnFingerOn = b.IconButton("btnFingerOn", card, art::kUiButtonAlt,
                                        art::kIconTwoFingers, {kToggleX, rows[1]}, kToggleFace,
                                        "Two", "", [options] { options->SetFingerMode(true); })
                               ->object;
    options->btnVibrationOff =
        b.Button("btnVibrationOff", card, art::kUiButtonAlt, {kToggleX, rows[2]}, kToggleFace, "On",
                 48, [options] { options->SetVibration(false); })
            ->object;
    options->btnVibrationOn =
        b.Button("btnVibrationOn", card, art::kUiButton, {kToggleX, rows[2]}, kToggleFace, "Off",
                 48, [options] { options->SetVibration(true); })
            ->object;
    // In this row the visible button is the "On" one, since the setting is the reduction itself:
    // the face reads "Full", and pressing it turns the reduction on.
    options->btnReducedMotionOn =
        b.Button("btnReducedMotionOn", card, art::kUiButtonAlt, {kToggleX, rows[3]}, kToggleFace,
                 "Full", 48, [options] { options->SetReducedMotion(true); })
            ->object;
    options->btnReducedMotionOff =
        b.Button("btnReducedMotionOff", card, art::kUiButton, {kToggleX, rows[3]}, kToggleFace,
                 "Reduced", 48, [options] { options->SetReducedMotion(false); })
            ->object;
    b.RoundButton("btnCloseOptions", card, art::kIconClose, {425, 550}, 130,
                  [options] { options->CloseOptions(); });
    // As built, the window reads sound on, one finger, vibration on and full motion. The motion
    // row hides its "Off" button where the others hide "On", because its setting starts as false.
    for (SceneObject* hidden : {options->btnSoundOn, options->btnFingerOn, options->btnVibrationOn,
                                options->btnReducedMotionOff})
        hidden->SetActive(false);
}

void BuildRatePanel(Builder& b, RatePrompt* rate, SceneObject* root) {
    SceneObject* panel = b.Stretched("panelRate", root)->object;
    rate->panelRate = panel;
    // Starts hidden, and both buttons go through RatePrompt, which gets the panel to show and
    // hide.
    panel->SetActive(false);
    SceneObject* card = Dialog(b, panel, art::kUiPanelSmall, "rateCard");
    b.Text("txtRateTitle", card, "Enjoying squish?", {0, 205}, {760, 100}, 68, kInk, true);
    b.Text("txtRateText", card, "A quick rating on the store helps a lot. Thank you!", {0, 45},
           {740, 170}, 46, kInkSoft, false);
    b.Button("btnRateClose", card, art::kUiButtonAlt, {-195, -185}, 350, "Not now", 48,
             [rate] { rate->RatePanelClose(); });
    b.Button("btnRateNow", card, art::kUiButton, {195, -185}, 350, "Rate now", 48,
             [rate] { rate->RateNow(); });
}

void BuildAdPanel(Builder& b, AdBreak* ad, SceneObject* root) {
    UiImage* back = b.Stretched("panelAds", root)->object->AddComponent<UiImage>();
    back->sprite = GetSprite(art::kUiAdBack);
    SceneObject* panel = back->object;
    ad->panelAds = panel;
    // The backdrop stretches with the window, but its contents sit in a column of fixed size, so
    // their positions relative to each other hold on any canvas.
    SceneObject* column = b.Element("adColumn", panel, {0, 0}, {1080, 1920})->object;
    // The backdrop stays clear, so the texts carry a plate of their own.
    ad->imgAdPlate = b.Image("imgAdPlate", column, art::kUiAdPlate, {0, 168}, 1);
    ad->txtAdTitle =
        b.Text("txtAdTitle", column, "Ad Break", {0, 240}, {900, 130}, 100, kWhite, true);
    ad->txtAdCountDown =
        b.Text("txtAdCountDown", column, "", {0, 90}, {900, 100}, 64, Rgb(255, 236, 160), true);
    // Made with an empty caption, because the real one is added below as a text of its own that
    // AdBreak can reach through `txtWatchAd`.
    UiButton* watch = b.Button("btnWatchAd", column, art::kUiButton, {0, -120}, 600, "", 0,
                               [ad] { ad->PlayAd(); });
    // A button that is out of play is out of sight too.
    watch->disabledTint = {1, 1, 1, 0};
    ad->btnWatchAd = watch;
    // The caption has to sit on the button's raised face, not at the sprite's centre. The raise is
    // given for a button kButtonFace wide, so it is scaled by 600 / kButtonFace to suit this one.
    ad->txtWatchAd = b.Text("txtWatchAd", watch->object, "Watch Ad",
                            {0, kFaceRaise * 600 / kButtonFace}, {560, 140}, 68, kWhite, true);
}

// Across the foot of the screen, over play and menus, so it is seen wherever the player is; it
// takes no presses.
void BuildNoRoomNotice(Builder& b, ScoreBoard* scores, SceneObject* root) {
    // Anchor and pivot are both at the bottom centre, so the band reaches from 150 to 300 units
    // above the lower edge of the canvas.
    UiElement* band = b.Element("panelNoRoom", root, {0, 150}, {1000, 150}, {0.5f, 0}, {0.5f, 0});
    UiImage* back = band->object->AddComponent<UiImage>();
    back->color = {0.1f, 0.08f, 0.1f, 0.85f};
    back->raycastTarget = false;
    b.Text("txtNoRoom", band->object,
           "Scores cannot be saved: this device is out of space. Free some to keep them.", {0, 0},
           {940, 130}, 42, kWhite, true);
    scores->panelNoRoom = band->object;
    scores->panelNoRoom->SetActive(false);
}

// This must stay the last child of the root, so that the cover hides everything built before it,
// the no-room notice included. It starts inactive; the animation changes only its alpha and does
// not switch it on.
void BuildFade(Builder& b, SceneFade* fade, SceneObject* root) {
    UiImage* cover = b.Stretched("panelFade", root)->object->AddComponent<UiImage>();
    cover->sprite = GetSprite(art::kUiFade);
    fade->panelFade = cover->object;
    fade->panelFade->SetActive(false);
}

using FloatKeys = AnimationTrack::Keys<float>;

// The track keeps the bare element pointer and writes through it each time it is applied, so the
// element must live as long as the animator. The same holds for the scale tracks below.
AnimationTrack AlphaOf(UiElement* e, FloatKeys keys) {
    return AnimationTrack::Float(std::move(keys), [e](float a) { e->alpha = a; });
}

AnimationTrack ScaleOf(UiElement* e, FloatKeys keys) {
    return AnimationTrack::Float(std::move(keys), [e](float s) {
        e->object->localScale = {s, s, 1};
    });
}

// Counts as full motion while there is no GameControl. The setting is read whenever a track
// applies a value, not when the tracks are built, so a change in the options needs no rebuild.
bool MotionReduced() {
    return GameControl::Instance && GameControl::Instance->reducedMotion;
}

// A scale that swells past 1 on its way in; while motion is reduced it never goes above 1.
AnimationTrack PopInOf(UiElement* e, FloatKeys keys) {
    // The cap works on the value and leaves the timing alone. The level card's keys run 0.7, 1.04,
    // 1: with motion reduced, the 1.04 at 0.2 s becomes 1, and the card rests at full size until
    // the state ends at 0.3 s.
    return AnimationTrack::Float(std::move(keys), [e](float s) {
        if (MotionReduced()) s = std::min(s, 1.0f);
        e->object->localScale = {s, s, 1};
    });
}

// Call this once the panels exist: it keeps pointers to their elements and to the controllers in
// `ui`. Each state pairs tracks with, where something must follow, an event at the state's full
// length.
void BuildAnimations(Engine& engine, AnimatorController* anim, UIControl* ui,
                     const std::vector<UiElement*>& levelButtons, UiElement* levelSelect,
                     UiElement* optionsVeil, UiElement* optionsWindow, UiElement* fade) {
    // Layer 0: the options window slides in from the right edge of the canvas, whatever its
    // width, and the level buttons bounce one after another.
    // It overshoots a little past its place, except while motion is reduced.
    auto slide = [&engine, optionsWindow](float f) {
        // `f` is a share of the canvas width: 1 is a whole canvas to the right, 0 is in place, and
        // -0.03 is the overshoot, 32.4 units on a canvas 1080 wide. The width is read at each
        // step, so a resize during the slide is followed.
        if (MotionReduced()) f = std::max(f, 0.0f);
        optionsWindow->anchoredPosition.x = f * engine.ui().canvasSize().x;
    };
    anim->AddState(UiLayer::Menus, AnimState::UIOptionsIn, kOptionsIn)
        .Track(AnimationTrack::Float({{0, 1}, {0.24f, -0.03f}, {kOptionsIn, 0}}, slide))
        .Track(AlphaOf(optionsVeil, {{0, 0}, {0.24f, 1}}));
    // The window leans 3% to the left before it leaves to the right. InactivateOptions waits for
    // the last key, when the window is a full width away and the veil is clear, so nothing
    // vanishes in view.
    anim->AddState(UiLayer::Menus, AnimState::UIOptionsOut, kOptionsOut)
        .Track(AnimationTrack::Float({{0, 0}, {0.06f, -0.03f}, {kOptionsOut, 1}}, slide))
        .Track(AlphaOf(optionsVeil, {{0, 1}, {kOptionsOut, 0}}))
        .On(kOptionsOut, [options = ui->options] { options->InactivateOptions(); });
    // The state lasts until the last button has settled: with four levels and the flatheads, 0.07
    // * 4 + 0.36 = 0.64 s. The subtraction is unsigned and relies on the list not being empty,
    // which the flatheads button ensures.
    AnimatorController::State& bounce =
        anim->AddState(UiLayer::Menus, AnimState::UILevelSelectStart,
                       kBounceStagger * static_cast<float>(levelButtons.size() - 1) + 0.36f);
    for (size_t i = 0; i < levelButtons.size(); ++i) {
        // Button i runs i staggers late: the third, i = 2, starts at 0.14 s, peaks at 0.26, dips
        // at 0.38 and is back at 1 by 0.5.
        float t = kBounceStagger * static_cast<float>(i);
        bounce.Track(ScaleOf(levelButtons[i],
                             {{t, 1}, {t + 0.12f, 1.1f}, {t + 0.24f, 0.97f}, {t + 0.36f, 1}}));
    }

    // Layer 1: the level select card drops open and folds away on the bool "LevelSelect".
    auto shown = [levelSelect](bool on) { levelSelect->object->SetActive(on); };
    anim->AddBool(AnimParam::LevelSelect, false);
    // The resting state before the card is first opened: inactive and clear, so the opening fade
    // starts from nothing.
    anim->AddState(UiLayer::LevelSelect, AnimState::Idle, 0)
        .Track(AnimationTrack::Bool({{0, false}}, shown))
        .Track(AlphaOf(levelSelect, {{0, 0}}));
    // The card is switched on at time 0, as its fade and swell could not be seen otherwise. The
    // bounce of the buttons is asked for only at the end, when the card has its full size.
    anim->AddState(UiLayer::LevelSelect, "LevelSelectOpen", kSelectOpen)
        .Track(AnimationTrack::Bool({{0, true}}, shown))
        .Track(AlphaOf(levelSelect, {{0, 0}, {0.18f, 1}}))
        .Track(PopInOf(levelSelect, {{0, 0.7f}, {0.2f, 1.04f}, {kSelectOpen, 1}}))
        .On(kSelectOpen, [menu = ui->menu] { menu->LevelSelectBounce(); });
    // The card stays active until the last key, so the fade and the shrinking are seen; it is then
    // switched off, and its buttons with it.
    anim->AddState(UiLayer::LevelSelect, "LevelSelectClose", kSelectClose)
        .Track(AnimationTrack::Bool({{0, true}, {kSelectClose, false}}, shown))
        .Track(AlphaOf(levelSelect, {{0, 1}, {kSelectClose, 0}}))
        .Track(ScaleOf(levelSelect, {{0, 1}, {kSelectClose, 0.8f}}));
    // Opening is allowed from any state, so it also works from Idle and while the card is still
    // closing.
    anim->AddTransition(UiLayer::LevelSelect, AnimatorController::kAnyState, "LevelSelectOpen",
                        AnimParam::LevelSelect, true);
    // Closing leads only out of the open state. The bool starts as false, and from Idle that must
    // not play a closing animation for a card that was never shown.
    anim->AddTransition(UiLayer::LevelSelect, "LevelSelectOpen", "LevelSelectClose",
                        AnimParam::LevelSelect, false);

    // Layer 2: the full-screen cover of every scene change.
    anim->AddState(UiLayer::Fades, AnimState::UIFadeIn, kFadeIn)
        .Track(AlphaOf(fade, {{0, 1}, {kFadeIn, 0}}))
        .On(kFadeIn, [fade = ui->fade] { fade->FadeInEnd(); });
    // FadeOutEnded comes only once the cover is fully opaque, so what it does to the scene is
    // hidden from the player.
    anim->AddState(UiLayer::Fades, AnimState::UIFadeOut, kFadeOut)
        .Track(AlphaOf(fade, {{0, 0}, {kFadeOut, 1}}))
        .On(kFadeOut, [fade = ui->fade] { fade->FadeOutEnded(); });
}

}  // namespace

// `hub` must already carry a SoundManager, as it is used at once. The controllers come first, then
// the panels, then the animations, since each step uses pointers set by the one before.
void BuildHubUi(Engine& engine, SceneObject* hub) {
    auto* sound = hub->GetComponent<SoundManager>();
    // Clearing first keeps the list free of duplicates if the interface is built again for the
    // same SoundManager.
    sound->pluckSounds.clear();
    for (const AudioClip& clip : PopClips()) sound->pluckSounds.push_back(&clip);
    // Static because SoundManager keeps only its address, which must stay valid after this
    // function returns.
    static const AudioClip tick(TickSound().name, TickSound().samples, TickSound().sampleRate);
    sound->tickSound = &tick;

    Builder b(engine);
    UiElement* rootElement = b.Stretched("UI", hub);
    rootElement->sortOrder = kHubUiSortOrder;
    SceneObject* root = rootElement->object;
    // UIControl serves as the directory through which the builders find the other controllers, so
    // its fields are filled before any builder runs; the button callbacks capture those same
    // pointers.
    auto* ui = root->AddComponent<UIControl>();
    ui->menu = root->AddComponent<StartMenu>();
    ui->scores = root->AddComponent<ScoreBoard>();
    ui->rate = root->AddComponent<RatePrompt>();
    ui->options = root->AddComponent<OptionsMenu>();
    ui->fade = root->AddComponent<SceneFade>();
    ui->adBreak = root->AddComponent<AdBreak>();
    auto* anim = root->AddComponent<AnimatorController>();
    auto* feedback = root->AddComponent<ScoreFeedback>();

    std::vector<UiElement*> levelButtons;
    UiElement* levelSelect = nullptr;
    UiElement* optionsVeil = nullptr;
    UiElement* optionsWindow = nullptr;
    // Children draw in this order, each over the ones before.
    BuildGameBar(b, ui, root);
    BuildPointRises(b, feedback, root);
    // The two score texts exist only after BuildGameBar. The start menu's total, `txtScoreStart`,
    // is not among the bounced ones.
    feedback->bounced = {ui->scores->txtScoreLevel->GetComponent<UiElement>(),
                         ui->scores->txtScoreTotal->GetComponent<UiElement>()};
    BuildStartMenu(b, ui, root, levelButtons, levelSelect);
    BuildOptionsButton(b, ui->options, root);
    BuildTouchTypePanel(b, ui, root);
    BuildOptions(b, ui->options, root, optionsVeil, optionsWindow);
    BuildRatePanel(b, ui->rate, root);
    BuildAdPanel(b, ui->adBreak, root);
    BuildNoRoomNotice(b, ui->scores, root);
    BuildFade(b, ui->fade, root);
    BuildAnimations(engine, anim, ui, levelButtons, levelSelect, optionsVeil, optionsWindow,
                    ui->fade->panelFade->GetComponent<UiElement>());

    // Closed until the first InitializeUI places it for the canvas of the day.
    ui->options->panelOptions->GetComponent<UiElement>()->anchoredPosition.x =
        Ui::kReferenceWidth * 4;
    // Switched off outright, unlike the options panel above, which is only moved far to the side.
    // The options animation is no help here: it slides the window inside that panel and never
    // moves the panel itself.
    ui->menu->panelStart->SetActive(false);
}

}  // namespace sq
