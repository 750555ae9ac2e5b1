// The options menu: its toggles and what they store, how it opens over the level and closes.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/AnimatorController.h"
#include "core/AudioSource.h"
#include "core/Renderer.h"
#include "support/HubUiFixture.h"

namespace sq {
namespace {

struct OptionsMenuTest : HubUiFixture {};

TEST_F(OptionsMenuTest, SoundButtonsAndTheStoredVolume) {
    struct Case {
        int value;
        float volume;
        bool offShown;  // btnSoundOff is shown while sound is on
    };
    const Case cases[] = {{1, 0.7f, true}, {0, 0, false}, {2, 0, false}, {-1, 0, false}};
    prefs().SetInt("TouchTypeSelected", 1);
    StartMain();
    AudioSource& source = *GameControl::Instance->GetComponent<AudioSource>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Options().SetSound(c.value);
        EXPECT_FLOAT_EQ(prefs().GetFloat("Sound", -1), c.volume);
        EXPECT_FLOAT_EQ(source.volume, c.volume);
        EXPECT_EQ(Options().btnSoundOff->activeSelf(), c.offShown);
        EXPECT_EQ(Options().btnSoundOn->activeSelf(), !c.offShown);
        // Opening the options again shows the same button, read back from the store.
        Options().OpenOptions();
        EXPECT_EQ(Options().btnSoundOff->activeSelf(), c.offShown);
        Options().CloseOptions();
    }
}

TEST_F(OptionsMenuTest, OptionsEndTheTouchAndSlideOffByTheCanvasWidth) {
    // A landscape window: the canvas is 1920 units wide, the window 1280 pixels.
    engine.renderer().width = 1280;
    engine.renderer().height = 720;
    float canvasWidth = engine.ui().canvasSize().x;
    ASSERT_NEAR(canvasWidth, 1920, 0.5f);
    EnterLevel(2);
    EXPECT_FLOAT_EQ(X(Options().panelOptions), canvasWidth);

    Touch().touchStarted = true;  // a finger on a pore
    Options().OpenOptions();
    EXPECT_FALSE(Touch().touchStarted);
    EXPECT_FALSE(Touch().canTouch);
    EXPECT_FALSE(Shown(Scores().panelGame));
    EXPECT_FALSE(Shown(Options().optionsCover));
    EXPECT_EQ(X(Options().panelOptions), 0);
    EXPECT_TRUE(Options().optionsOpen());
    Seconds(0.5f);
    EXPECT_EQ(Options()
                  .panelOptions->FindChild("optionsRoom")
                  ->FindChild("optionsWindow")
                  ->GetComponent<UiElement>()
                  ->anchoredPosition.x,
              0);

    Options().CloseOptions();
    EXPECT_TRUE(Touch().canTouch);  // allowed again while the menu slides away
    EXPECT_TRUE(Shown(Options().optionsCover));
    EXPECT_FALSE(Shown(Scores().panelGame));
    Seconds(0.5f);  // the end of "UIOptionsOut" finishes closing
    EXPECT_FLOAT_EQ(X(Options().panelOptions), canvasWidth);
    EXPECT_TRUE(Shown(Scores().panelGame));
}

// Turned from portrait to landscape, the closed options must not show at the right of the now
// wider canvas.
TEST_F(OptionsMenuTest, ClosedOptionsStayOffAPhoneThatTurns) {
    EnterLevel(2);
    ASSERT_FLOAT_EQ(X(Options().panelOptions), 1080);
    engine.renderer().width = 1280;
    engine.renderer().height = 720;
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(X(Options().panelOptions), engine.ui().canvasSize().x);
    EXPECT_NEAR(X(Options().panelOptions), 1920, 0.5f);
}

// The comfort options as a player sets them: each toggle reads the current setting, a tap
// switches it, stores it under its own key, and opening the options again reads it back.
TEST_F(OptionsMenuTest, VibrationAndReducedMotionToggleAndAreStored) {
    prefs().SetInt("TouchTypeSelected", 1);
    EnterLevel(2);
    GameControl& game = *GameControl::Instance;
    struct Toggle {
        const char* key;
        bool GameControl::*setting;
        SceneObject* OptionsMenu::*shownWhileOn;
        SceneObject* OptionsMenu::*shownWhileOff;
        bool fresh;  // before the player changed anything
    };
    const Toggle toggles[] = {
        {"Vibration", &GameControl::vibration, &OptionsMenu::btnVibrationOff,
         &OptionsMenu::btnVibrationOn, true},
        {"ReducedMotion", &GameControl::reducedMotion, &OptionsMenu::btnReducedMotionOff,
         &OptionsMenu::btnReducedMotionOn, false},
    };
    for (const Toggle& t : toggles) {
        SCOPED_TRACE(t.key);
        EXPECT_EQ(game.*t.setting, t.fresh);
        for (bool want : {!t.fresh, t.fresh}) {
            Tap("btnOptions");
            Seconds(0.5f);
            SceneObject* shown = Options().*(want ? t.shownWhileOff : t.shownWhileOn);
            ASSERT_TRUE(Shown(shown));
            EXPECT_FALSE(Shown(Options().*(want ? t.shownWhileOn : t.shownWhileOff)));
            Tap(shown->name.c_str());
            EXPECT_EQ(game.*t.setting, want);
            EXPECT_EQ(prefs().GetInt(t.key, -1), want ? 1 : 0);
            EXPECT_TRUE(Shown(Options().*(want ? t.shownWhileOn : t.shownWhileOff)));
            EXPECT_FALSE(Shown(shown));
            Tap("btnCloseOptions");
            Seconds(0.5f);
        }
    }
}

// Stored settings come back with the next run's hub, and reduced motion stops every bounce of
// the menus: the level buttons', the level select's and the options window's overshoot.
TEST_F(OptionsMenuTest, StoredComfortOptionsAreReadAtStart) {
    prefs().SetInt("TouchTypeSelected", 1);
    prefs().SetInt("Vibration", 0);
    prefs().SetInt("ReducedMotion", 1);
    UIControl& ui = StartMain();
    EXPECT_FALSE(GameControl::Instance->vibration);
    EXPECT_TRUE(GameControl::Instance->reducedMotion);
    auto& anim = *ui.object->GetComponent<AnimatorController>();
    Menu().LevelSelect();
    // The card opens without swelling past its size, nor the options window past its place.
    SceneObject* card = Menu().panelStart->FindChild("playColumn")->FindChild("levelSelect");
    float largest = 0;
    for (int i = 0; i < 24; ++i) {
        Frames(1);
        largest = std::max(largest, card->localScale.x);
    }
    EXPECT_EQ(largest, 1);
    EXPECT_EQ(anim.currentState(1), "LevelSelectOpen");
    EXPECT_NE(anim.currentState(0), "UILevelSelectStart");
    Options().OpenOptions();
    UiElement* window = Options()
                            .panelOptions->FindChild("optionsRoom")
                            ->FindChild("optionsWindow")
                            ->GetComponent<UiElement>();
    float leftmost = 1;
    for (int i = 0; i < 24; ++i) {
        Frames(1);
        leftmost = std::min(leftmost, window->anchoredPosition.x);
    }
    EXPECT_EQ(leftmost, 0);
    EXPECT_TRUE(Shown(Options().btnVibrationOn));
    EXPECT_TRUE(Shown(Options().btnReducedMotionOff));
}

}  // namespace
}  // namespace sq
