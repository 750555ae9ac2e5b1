// The interface as the hub drives it: the back keys, the buttons' tick, the menu's idle pores.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Audio.h"
#include "core/AudioSource.h"
#include "support/HubUiFixture.h"

namespace sq {
namespace {

struct UIControlTest : HubUiFixture {};

TEST_F(UIControlTest, BackKeysLeaveALevelAndCloseTheOptionsFirst) {
    for (const char* key : {"Escape", "AC Back"}) {
        SCOPED_TRACE(key);
        prefs().SetInt("TouchTypeSelected", 1);
        EnterLevel(2);
        Options().OpenOptions();
        engine.input().KeyDown(key);
        Frames(1);
        engine.input().KeyUp(key);
        EXPECT_FALSE(Options().optionsOpen());
        Seconds(0.5f);
        EXPECT_EQ(engine.sceneName(), "Pop");

        engine.input().KeyDown(key);
        Frames(1);
        engine.input().KeyUp(key);
        EXPECT_EQ(GameControl::Instance->getCurrentScene(), 0);
        Seconds(1);
        EXPECT_EQ(engine.sceneName(), "Main");
        EXPECT_TRUE(Shown(Menu().panelStart));

        // In the menu the key leaves nothing.
        engine.input().KeyDown(key);
        Frames(1);
        engine.input().KeyUp(key);
        Seconds(1);
        EXPECT_EQ(engine.sceneName(), "Main");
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

}  // namespace
}  // namespace sq
