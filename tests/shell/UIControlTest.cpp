#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "content/Scenes.h"
#include "core/AnimatorController.h"
#include "core/Audio.h"
#include "core/AudioSource.h"
#include "core/Clock.h"
#include "core/Engine.h"
#include "core/Input.h"
#include "core/Log.h"
#include "core/Prefs.h"
#include "core/Renderer.h"
#include "core/Ui.h"
#include "core/UiElement.h"
#include "core/UiText.h"
#include "core/UrlOpener.h"
#include "level/TouchControl.h"
#include "shell/GameControl.h"
#include "shell/UIControl.h"
#include "support/GameFixture.h"

namespace sq {
namespace {

struct UIControlTest : GameFixture {
    void SetUp() override {
        GameFixture::SetUp();
        // The hub as the game builds "Main"; the levels are empty here, only their numbers matter.
        engine.RegisterScene("Main", BuildMainScene);
        for (const char* level : {"Pluck", "Pop", "Squeeze", "Random"})
            engine.RegisterScene(level, [](Engine&) {});
    }
    void TearDown() override {
        UrlOpener::replacement = nullptr;
        GameFixture::TearDown();
    }

    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }
    // A finger on the element's centre for a frame, as a player taps a button.
    void Tap(const char* name) {
        std::optional<Vec2> at = engine.ui().CenterOf(name);
        ASSERT_TRUE(at) << name << " is not shown";
        engine.input().FingerDown(7, *at);
        Frames(1);
        engine.input().FingerUp(7);
        Frames(1);
    }
    UIControl& StartMain() {
        engine.LoadScene("Main");
        Frames(1);
        return *UIControl::Instance;
    }
    // Into a level the way its button goes: fade out, load, fade in.
    UIControl& EnterLevel(int scene) {
        UIControl& ui = StartMain();
        ui.FadeOutStart(scene);
        Seconds(1);
        return ui;
    }
    Prefs& prefs() { return engine.prefs(); }
    TouchControl& Touch() { return *GameControl::Instance->GetComponent<TouchControl>(); }
    static bool Shown(SceneObject* o) { return o->activeInHierarchy(); }
    static float X(SceneObject* panel) {
        return panel->GetComponent<UiElement>()->anchoredPosition.x;
    }
};

TEST_F(UIControlTest, FreshInstallAsksForTheFingerModeFirst) {
    UIControl& ui = StartMain();
    EXPECT_TRUE(Shown(ui.panelTouchType));
    EXPECT_FALSE(Shown(ui.panelStart));
    EXPECT_FALSE(Shown(ui.panelGame));
    EXPECT_FALSE(Shown(ui.panelRate));
    EXPECT_EQ(ui.txtScoreStart->text, "Total Score: 0");
    EXPECT_TRUE(prefs().HasKey("Rated"));
    EXPECT_EQ(prefs().GetInt("Rated", -1), 0);
    EXPECT_TRUE(Log::Contains("Fade In Started"));
    EXPECT_TRUE(Log::Contains("1080 , 0"));  // the closed options' place

    ui.SetFingerMode(true);
    ui.CloseTouchSelect();
    EXPECT_EQ(prefs().GetInt("TouchTypeSelected"), 1);
    EXPECT_EQ(prefs().GetInt("OneFingerMode"), 1);
    EXPECT_TRUE(Touch().oneFingerMode);
    EXPECT_FALSE(Shown(ui.panelTouchType));
    EXPECT_TRUE(Shown(ui.panelStart));

    // From then on the menu opens on the start menu.
    engine.LoadScene("Main");
    Frames(2);
    EXPECT_TRUE(Shown(ui.panelStart));
    EXPECT_FALSE(Shown(ui.panelTouchType));
}

TEST_F(UIControlTest, APointAddsToTheLevelAndTheTotalAndStoresBoth) {
    struct Case {
        int scene;
        const char* key;
        const char* title;
        const char* levelText;  // after the point, from 11
    };
    const Case cases[] = {
        {1, "LevelScore1", "Pluck", "Pluck Score: 12"},
        {2, "LevelScore2", "Pop", "Pop Score: 12"},
        {3, "LevelScore3", "Squeeze", "Squeeze Score: 12"},
        {4, "LevelScore4", "Jumble", "Jumble Score: 12"},
    };
    prefs().SetInt("TouchTypeSelected", 1);
    UIControl& ui = StartMain();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        prefs().SetInt(c.key, 11);
        prefs().SetInt("ScoreTotal", 40);
        GameControl::Instance->SetCurrentScene(c.scene);
        ui.InitializeUI();
        EXPECT_TRUE(Shown(ui.panelGame));
        EXPECT_FALSE(Shown(ui.panelStart));
        EXPECT_EQ(ui.txtTitle->text, c.title);
        EXPECT_EQ(ui.txtScoreTotal->text, "Total Score: 40");
        ui.ScorePoint();
        EXPECT_EQ(ui.txtScoreLevel->text, c.levelText);
        EXPECT_EQ(ui.txtScoreTotal->text, "Total Score: 41");
        EXPECT_EQ(prefs().GetInt(c.key), 12);
        EXPECT_EQ(prefs().GetInt("ScoreTotal"), 41);
    }
}

TEST_F(UIControlTest, ScoresStopAtTheLargestStoredInt) {
    constexpr int kMax = 2147483647;
    prefs().SetInt("TouchTypeSelected", 1);
    UIControl& ui = StartMain();
    prefs().SetInt("LevelScore2", kMax);
    prefs().SetInt("ScoreTotal", kMax - 1);
    GameControl::Instance->SetCurrentScene(2);
    ui.InitializeUI();
    ui.ScorePoint();
    ui.ScorePoint();
    EXPECT_EQ(prefs().GetInt("LevelScore2"), kMax);
    EXPECT_EQ(prefs().GetInt("ScoreTotal"), kMax);
    EXPECT_EQ(ui.txtScoreTotal->text, "Total Score: 2147483647");
}

// A score below 0 was never earned: it counts from 0, and the log says so once, not at every
// scene change.
TEST_F(UIControlTest, AStoredScoreBelowZeroIsReadAsZeroAndLoggedOnce) {
    prefs().SetInt("TouchTypeSelected", 1);
    prefs().SetInt("LevelScore2", -5);
    prefs().SetInt("ScoreTotal", -2147483647 - 1);
    UIControl& ui = StartMain();
    EXPECT_EQ(ui.txtScoreTotal->text, "Total Score: 0");
    GameControl::Instance->SetCurrentScene(2);
    ui.InitializeUI();
    ui.ScorePoint();
    EXPECT_EQ(ui.txtScoreLevel->text, "Pop Score: 1");
    EXPECT_EQ(prefs().GetInt("LevelScore2"), 1);
    EXPECT_EQ(prefs().GetInt("ScoreTotal"), 1);
    const std::vector<std::string> said = {"UIControl: LevelScore2 was -5, read as 0",
                                           "UIControl: ScoreTotal was -2147483648, read as 0"};
    for (const std::string& line : said)
        EXPECT_EQ(std::count(Log::Lines().begin(), Log::Lines().end(), line), 1) << line;
}

TEST_F(UIControlTest, PlayerTapsIntoPopScoresAndComesBackToTheNewTotal) {
    prefs().SetInt("TouchTypeSelected", 1);
    UIControl& ui = StartMain();
    Seconds(0.6f);
    Tap("btnLevelSelect");
    Seconds(0.5f);
    Tap("btnPop");
    Seconds(1);
    ASSERT_EQ(engine.sceneName(), "Pop");
    for (int i = 0; i < 3; ++i) Touch().TKZComplete();  // three pores finished
    EXPECT_EQ(ui.txtScoreLevel->text, "Pop Score: 3");
    EXPECT_EQ(ui.txtScoreTotal->text, "Total Score: 3");
    Tap("btnBack");
    Seconds(1);
    EXPECT_EQ(engine.sceneName(), "Main");
    EXPECT_TRUE(Shown(ui.panelStart));
    EXPECT_EQ(ui.txtScoreStart->text, "Total Score: 3");
}

TEST_F(UIControlTest, TheMenuBarSaysHelloWorldAndAPointThereCountsOnlyInTheTotal) {
    prefs().SetInt("TouchTypeSelected", 1);
    prefs().SetInt("LevelScore2", 5);
    UIControl& ui = StartMain();
    EXPECT_FALSE(Shown(ui.panelGame));
    EXPECT_EQ(ui.txtTitle->text, "Hello World");
    EXPECT_EQ(ui.txtScoreLevel->text, "Score: 0");
    ui.ScorePoint();
    EXPECT_EQ(ui.txtScoreLevel->text, "Score: 0");
    EXPECT_EQ(prefs().GetInt("ScoreTotal"), 1);
    EXPECT_EQ(prefs().GetInt("LevelScore2"), 5);
    EXPECT_EQ(prefs().GetInt("LevelScore1", -1), 0);  // every key is written
}

TEST_F(UIControlTest, TheRatePromptWaitsForTwoHundredPointsAndTheAdCounterWindow) {
    prefs().SetInt("TouchTypeSelected", 1);
    UIControl& ui = StartMain();
    GameControl& hub = *GameControl::Instance;
    // The hub's counter runs 1..40 then wraps to 0: after point n it reads n mod 41.
    for (int i = 1; i <= 200; ++i) hub.ScorePoint();
    EXPECT_EQ(hub.adcount(), 36);
    EXPECT_FALSE(Shown(ui.panelRate));
    EXPECT_EQ(ui.getRateCounter(), 200);
    for (int i = 201; i <= 210; ++i) hub.ScorePoint();  // 37..40, then 0..5
    EXPECT_FALSE(Shown(ui.panelRate));
    hub.ScorePoint();  // point 211, counter 6
    EXPECT_TRUE(Shown(ui.panelRate));
    EXPECT_EQ(prefs().GetInt("Rated"), 1);
    EXPECT_EQ(ui.getRateCounter(), 0);

    // Once rated the check still restarts its count, but never prompts again.
    ui.RatePanelClose();
    int fired = 0;
    for (int i = 212; i <= 420; ++i) {
        hub.ScorePoint();
        if (ui.getRateCounter() == 0) ++fired;
    }
    EXPECT_EQ(fired, 1);  // at point 416, counter 6
    EXPECT_FALSE(Shown(ui.panelRate));
    EXPECT_EQ(prefs().GetInt("ScoreTotal"), 420);
}

TEST_F(UIControlTest, SoundButtonsAndTheStoredVolume) {
    struct Case {
        int value;
        float volume;
        bool offShown;  // btnSoundOff is shown while sound is on
    };
    const Case cases[] = {{1, 0.7f, true}, {0, 0, false}, {2, 0, false}, {-1, 0, false}};
    prefs().SetInt("TouchTypeSelected", 1);
    UIControl& ui = StartMain();
    AudioSource& source = *GameControl::Instance->GetComponent<AudioSource>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ui.SetSound(c.value);
        EXPECT_FLOAT_EQ(prefs().GetFloat("Sound", -1), c.volume);
        EXPECT_FLOAT_EQ(source.volume, c.volume);
        EXPECT_EQ(ui.btnSoundOff->activeSelf(), c.offShown);
        EXPECT_EQ(ui.btnSoundOn->activeSelf(), !c.offShown);
        // Opening the options again shows the same button, read back from the store.
        ui.OpenOptions();
        EXPECT_EQ(ui.btnSoundOff->activeSelf(), c.offShown);
        ui.CloseOptions();
    }
}

// Every press answers with the same soft tick, below a pop's loudness and the stored volume, and
// drawing nothing from the game's random source.
TEST_F(UIControlTest, ButtonsAnswerWithASoftTick) {
    prefs().SetInt("TouchTypeSelected", 1);
    StartMain();
    Audio& audio = engine.audio();
    for (const char* button : {"btnLevelSelect", "btnOptions", "btnSoundOff", "btnCloseOptions"}) {
        SCOPED_TRACE(button);
        Seconds(0.5f);
        float volume = GameControl::Instance->GetComponent<AudioSource>()->volume;
        Random before = engine.random;
        audio.ClearPlayed();
        Tap(button);
        ASSERT_EQ(audio.played.size(), 1u);
        EXPECT_EQ(audio.played[0].clip, "Tick");
        EXPECT_FLOAT_EQ(audio.played[0].pitch, 1);
        EXPECT_LT(audio.played[0].volume, 0.5f * volume + 1e-6f);
        EXPECT_GT(audio.played[0].volume, 0.2f * volume - 1e-6f);
        EXPECT_EQ(before.Range(0, 1 << 30), engine.random.Range(0, 1 << 30));
    }
}

// The menu's pores idle: a head swells and settles over a few seconds, and keeps still while
// motion is reduced.
TEST_F(UIControlTest, TheMenuPoresBreatheUnlessMotionIsReduced) {
    prefs().SetInt("TouchTypeSelected", 1);
    StartMain();
    SceneObject* pore = engine.Find("IdlePore");
    ASSERT_NE(pore, nullptr);
    SceneObject* head = pore->FindChild("Head");
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        GameControl::Instance->reducedMotion = reduced;
        float least = 10, most = 0;
        for (int i = 0; i < 240; ++i) {
            Frames(1);
            least = std::min(least, head->localScale.x);
            most = std::max(most, head->localScale.x);
        }
        EXPECT_FLOAT_EQ(least, 1);
        if (reduced)
            EXPECT_FLOAT_EQ(most, 1);
        else
            EXPECT_GT(most, 1.05f);
    }
}

TEST_F(UIControlTest, OptionsEndTheTouchAndSlideOffByTheCanvasWidth) {
    // A landscape window: the canvas is 1920 units wide, the window 1280 pixels.
    engine.renderer().width = 1280;
    engine.renderer().height = 720;
    float canvasWidth = engine.ui().canvasSize().x;
    ASSERT_NEAR(canvasWidth, 1920, 0.5f);
    UIControl& ui = EnterLevel(2);
    EXPECT_FLOAT_EQ(X(ui.panelOptions), canvasWidth);

    Touch().touchStarted = true;  // a finger on a pore
    ui.OpenOptions();
    EXPECT_FALSE(Touch().touchStarted);
    EXPECT_FALSE(Touch().canTouch);
    EXPECT_FALSE(Shown(ui.panelGame));
    EXPECT_FALSE(Shown(ui.optionsCover));
    EXPECT_EQ(X(ui.panelOptions), 0);
    EXPECT_TRUE(ui.optionsOpen());
    Seconds(0.5f);
    EXPECT_EQ(ui.panelOptions->FindChild("optionsRoom")
                  ->FindChild("optionsWindow")
                  ->GetComponent<UiElement>()
                  ->anchoredPosition.x,
              0);

    ui.CloseOptions();
    EXPECT_TRUE(Touch().canTouch);  // allowed again while the menu slides away
    EXPECT_TRUE(Shown(ui.optionsCover));
    EXPECT_FALSE(Shown(ui.panelGame));
    Seconds(0.5f);  // the end of "UIOptionsOut" finishes closing
    EXPECT_FLOAT_EQ(X(ui.panelOptions), canvasWidth);
    EXPECT_TRUE(Shown(ui.panelGame));
}

// Turned from portrait to landscape, the closed options must not show at the right of the now
// wider canvas.
TEST_F(UIControlTest, ClosedOptionsStayOffAPhoneThatTurns) {
    UIControl& ui = EnterLevel(2);
    ASSERT_FLOAT_EQ(X(ui.panelOptions), 1080);
    engine.renderer().width = 1280;
    engine.renderer().height = 720;
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(X(ui.panelOptions), engine.ui().canvasSize().x);
    EXPECT_NEAR(X(ui.panelOptions), 1920, 0.5f);
}

TEST_F(UIControlTest, FadesCoverEverySceneChange) {
    prefs().SetInt("TouchTypeSelected", 1);
    UIControl& ui = StartMain();
    EXPECT_TRUE(Shown(ui.panelFade));
    Seconds(0.6f);
    EXPECT_FALSE(Shown(ui.panelFade));  // the end of "UIFadeIn"

    ui.FadeOutStart(3);
    EXPECT_EQ(GameControl::Instance->getCurrentScene(), 3);
    EXPECT_TRUE(Shown(ui.panelFade));
    Seconds(0.2f);
    EXPECT_EQ(engine.sceneName(), "Main");
    Seconds(0.25f);  // the end of "UIFadeOut" loads the level and fades in
    EXPECT_EQ(engine.sceneName(), "Squeeze");
    EXPECT_TRUE(Shown(ui.panelFade));
    EXPECT_TRUE(Shown(ui.panelGame));
    EXPECT_EQ(ui.txtTitle->text, "Squeeze");
    Seconds(0.6f);
    EXPECT_FALSE(Shown(ui.panelFade));
}

TEST_F(UIControlTest, BackKeysLeaveALevelAndCloseTheOptionsFirst) {
    for (const char* key : {"Escape", "AC Back"}) {
        SCOPED_TRACE(key);
        prefs().SetInt("TouchTypeSelected", 1);
        UIControl& ui = EnterLevel(2);
        ui.OpenOptions();
        engine.input().KeyDown(key);
        Frames(1);
        engine.input().KeyUp(key);
        EXPECT_FALSE(ui.optionsOpen());
        Seconds(0.5f);
        EXPECT_EQ(engine.sceneName(), "Pop");

        engine.input().KeyDown(key);
        Frames(1);
        engine.input().KeyUp(key);
        EXPECT_EQ(GameControl::Instance->getCurrentScene(), 0);
        Seconds(1);
        EXPECT_EQ(engine.sceneName(), "Main");
        EXPECT_TRUE(Shown(ui.panelStart));

        // In the menu the key leaves nothing.
        engine.input().KeyDown(key);
        Frames(1);
        engine.input().KeyUp(key);
        Seconds(1);
        EXPECT_EQ(engine.sceneName(), "Main");
    }
}

TEST_F(UIControlTest, LevelSelectTogglesTheCardAndBouncesItsButtons) {
    prefs().SetInt("TouchTypeSelected", 1);
    UIControl& ui = StartMain();
    auto& anim = *ui.object->GetComponent<AnimatorController>();
    EXPECT_EQ(anim.currentState(1), "Idle");
    EXPECT_EQ(engine.ui().Find("btnPop"), nullptr);
    ui.LevelSelect();
    EXPECT_TRUE(anim.GetBool("LevelSelect"));
    Seconds(0.4f);
    EXPECT_EQ(anim.currentState(1), "LevelSelectOpen");
    EXPECT_EQ(anim.currentState(0), "UILevelSelectStart");
    EXPECT_NE(engine.ui().Find("btnPop"), nullptr);
    ui.LevelSelect();
    Seconds(0.4f);
    EXPECT_EQ(anim.currentState(1), "LevelSelectClose");
    EXPECT_EQ(engine.ui().Find("btnPop"), nullptr);
}

// The comfort options as a player sets them: each toggle reads the current setting, a tap
// switches it, stores it under its own key, and opening the options again reads it back.
TEST_F(UIControlTest, VibrationAndReducedMotionToggleAndAreStored) {
    prefs().SetInt("TouchTypeSelected", 1);
    UIControl& ui = EnterLevel(2);
    GameControl& game = *GameControl::Instance;
    struct Toggle {
        const char* key;
        bool GameControl::*setting;
        SceneObject* UIControl::*shownWhileOn;
        SceneObject* UIControl::*shownWhileOff;
        bool fresh;  // before the player changed anything
    };
    const Toggle toggles[] = {
        {"Vibration", &GameControl::vibration, &UIControl::btnVibrationOff,
         &UIControl::btnVibrationOn, true},
        {"ReducedMotion", &GameControl::reducedMotion, &UIControl::btnReducedMotionOff,
         &UIControl::btnReducedMotionOn, false},
    };
    for (const Toggle& t : toggles) {
        SCOPED_TRACE(t.key);
        EXPECT_EQ(game.*t.setting, t.fresh);
        for (bool want : {!t.fresh, t.fresh}) {
            Tap("btnOptions");
            Seconds(0.5f);
            SceneObject* shown = ui.*(want ? t.shownWhileOff : t.shownWhileOn);
            ASSERT_TRUE(Shown(shown));
            EXPECT_FALSE(Shown(ui.*(want ? t.shownWhileOn : t.shownWhileOff)));
            Tap(shown->name.c_str());
            EXPECT_EQ(game.*t.setting, want);
            EXPECT_EQ(prefs().GetInt(t.key, -1), want ? 1 : 0);
            EXPECT_TRUE(Shown(ui.*(want ? t.shownWhileOn : t.shownWhileOff)));
            EXPECT_FALSE(Shown(shown));
            Tap("btnCloseOptions");
            Seconds(0.5f);
        }
    }
}

// Stored settings come back with the next run's hub, and reduced motion stops every bounce of
// the menus: the level buttons', the level select's and the options window's overshoot.
TEST_F(UIControlTest, StoredComfortOptionsAreReadAtStart) {
    prefs().SetInt("TouchTypeSelected", 1);
    prefs().SetInt("Vibration", 0);
    prefs().SetInt("ReducedMotion", 1);
    UIControl& ui = StartMain();
    EXPECT_FALSE(GameControl::Instance->vibration);
    EXPECT_TRUE(GameControl::Instance->reducedMotion);
    auto& anim = *ui.object->GetComponent<AnimatorController>();
    ui.LevelSelect();
    // The card opens without swelling past its size, nor the options window past its place.
    SceneObject* card = ui.panelStart->FindChild("playColumn")->FindChild("levelSelect");
    float largest = 0;
    for (int i = 0; i < 24; ++i) {
        Frames(1);
        largest = std::max(largest, card->localScale.x);
    }
    EXPECT_EQ(largest, 1);
    EXPECT_EQ(anim.currentState(1), "LevelSelectOpen");
    EXPECT_NE(anim.currentState(0), "UILevelSelectStart");
    ui.OpenOptions();
    UiElement* window = ui.panelOptions->FindChild("optionsRoom")
                            ->FindChild("optionsWindow")
                            ->GetComponent<UiElement>();
    float leftmost = 1;
    for (int i = 0; i < 24; ++i) {
        Frames(1);
        leftmost = std::min(leftmost, window->anchoredPosition.x);
    }
    EXPECT_EQ(leftmost, 0);
    EXPECT_TRUE(Shown(ui.btnVibrationOn));
    EXPECT_TRUE(Shown(ui.btnReducedMotionOff));
}

// The interface keeps to the real window: the level bar across the whole width with its buttons
// in the corners, the start menu's halves side by side on a landscape window.
TEST_F(UIControlTest, TheBarSpansTheWindowAndTheMenuTurnsWithIt) {
    struct Size {
        int w, h;
        bool sideBySide;
    } sizes[] = {{1080, 1920, false}, {1280, 720, true}, {1000, 600, true}, {700, 900, false}};
    prefs().SetInt("TouchTypeSelected", 1);
    for (Size size : sizes) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        engine.renderer().width = size.w;
        engine.renderer().height = size.h;
        UIControl& ui = StartMain();
        Frames(1);
        auto centre = [&](const char* name) { return *engine.ui().CenterOf(name); };
        Vec2 title = centre("txtLogo"), play = centre("btnLevelSelect");
        if (size.sideBySide) {
            EXPECT_LT(title.x, size.w / 2.0f);
            EXPECT_GT(play.x, size.w / 2.0f);
        } else {
            EXPECT_NEAR(title.x, size.w / 2.0f, 1);
            EXPECT_NEAR(play.x, size.w / 2.0f, 1);
        }
        EnterLevel(2);
        UiRect bar =
            engine.ui().ToScreen(ui.panelGame->GetComponent<UiElement>()->frame().CanvasRect());
        EXPECT_NEAR(bar.min.x, 0, 0.5f);
        EXPECT_NEAR(bar.max.x, size.w, 0.5f);
        float corner = 180 * engine.ui().scale();
        EXPECT_LT(centre("btnBack").x, corner);
        EXPECT_GT(centre("btnOptions").x, size.w - corner);
        EXPECT_GT(centre("btnOptions").y, size.h - corner);
        // The bar's texts stay readable: the level score at 18 pixels or more.
        EXPECT_GE(ui.txtScoreLevel->fontSize * engine.ui().scale(), 18);
        ui.FadeOutStart(0);
        Seconds(1);
    }
}

TEST_F(UIControlTest, RateNowOpensTheStorePageOrLogsAndGoesOn) {
    for (bool opens : {true, false}) {
        SCOPED_TRACE(opens);
        std::string asked;
        UrlOpener::replacement = [&](const std::string& url, std::string& error) {
            asked = url;
            if (!opens) error = "no browser";
            return opens;
        };
        Log::Clear();
        UIControl& ui = StartMain();
        ui.RatePanelOpen();
        ui.RateNow();
        EXPECT_EQ(asked, "market://details?id=org.squish.game");
        EXPECT_EQ(prefs().GetInt("Rated"), 1);
        EXPECT_FALSE(Shown(ui.panelRate));
        EXPECT_EQ(
            Log::Contains("rate: cannot open market://details?id=org.squish.game: no browser"),
            !opens);
    }
}

}  // namespace
}  // namespace sq
