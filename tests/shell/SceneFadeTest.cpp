// The cover of every scene change.
#include <gtest/gtest.h>

#include "core/UiText.h"
#include "support/HubUiFixture.h"

namespace sq {
namespace {

struct SceneFadeTest : HubUiFixture {};

TEST_F(SceneFadeTest, FadesCoverEverySceneChange) {
    prefs().SetInt("TouchTypeSelected", 1);
    StartMain();
    EXPECT_TRUE(Shown(Fade().panelFade));
    Seconds(0.6f);
    EXPECT_FALSE(Shown(Fade().panelFade));  // the end of "UIFadeIn"

    Fade().FadeOutStart(3);
    EXPECT_EQ(GameControl::Instance->getCurrentScene(), 3);
    EXPECT_TRUE(Shown(Fade().panelFade));
    Seconds(0.2f);
    EXPECT_EQ(engine.sceneName(), "Main");
    Seconds(0.25f);  // the end of "UIFadeOut" loads the level and fades in
    EXPECT_EQ(engine.sceneName(), "Squeeze");
    EXPECT_TRUE(Shown(Fade().panelFade));
    EXPECT_TRUE(Shown(Scores().panelGame));
    EXPECT_EQ(Scores().txtTitle->text, "Squeeze");
    Seconds(0.6f);
    EXPECT_FALSE(Shown(Fade().panelFade));
}

}  // namespace
}  // namespace sq
