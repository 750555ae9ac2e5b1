// The start menu: the first run's finger-mode choice, the level select, its shape in any window.
#include <gtest/gtest.h>

#include <string>

#include "core/AnimatorController.h"
#include "core/Log.h"
#include "core/Renderer.h"
#include "core/UiText.h"
#include "support/HubUiFixture.h"

namespace sq {
namespace {

struct StartMenuTest : HubUiFixture {};

TEST_F(StartMenuTest, FreshInstallAsksForTheFingerModeFirst) {
    StartMain();
    EXPECT_TRUE(Shown(Menu().panelTouchType));
    EXPECT_FALSE(Shown(Menu().panelStart));
    EXPECT_FALSE(Shown(Scores().panelGame));
    EXPECT_FALSE(Shown(Rate().panelRate));
    EXPECT_EQ(Scores().txtScoreStart->text, "Total Score: 0");
    EXPECT_TRUE(prefs().HasKey("Rated"));
    EXPECT_EQ(prefs().GetInt("Rated", -1), 0);
    EXPECT_TRUE(Log::Contains("Fade In Started"));
    EXPECT_TRUE(Log::Contains("1080 , 0"));  // the closed options' place

    Options().SetFingerMode(true);
    Menu().CloseTouchSelect();
    EXPECT_EQ(prefs().GetInt("TouchTypeSelected"), 1);
    EXPECT_EQ(prefs().GetInt("OneFingerMode"), 1);
    EXPECT_TRUE(Touch().oneFingerMode);
    EXPECT_FALSE(Shown(Menu().panelTouchType));
    EXPECT_TRUE(Shown(Menu().panelStart));

    // From then on the menu opens on the start menu.
    engine.LoadScene("Main");
    Frames(2);
    EXPECT_TRUE(Shown(Menu().panelStart));
    EXPECT_FALSE(Shown(Menu().panelTouchType));
}

TEST_F(StartMenuTest, LevelSelectTogglesTheCardAndBouncesItsButtons) {
    prefs().SetInt("TouchTypeSelected", 1);
    UIControl& ui = StartMain();
    auto& anim = *ui.object->GetComponent<AnimatorController>();
    EXPECT_EQ(anim.currentState(1), "Idle");
    EXPECT_EQ(engine.ui().Find("btnPop"), nullptr);
    Menu().LevelSelect();
    EXPECT_TRUE(anim.GetBool("LevelSelect"));
    Seconds(0.4f);
    EXPECT_EQ(anim.currentState(1), "LevelSelectOpen");
    EXPECT_EQ(anim.currentState(0), "UILevelSelectStart");
    EXPECT_NE(engine.ui().Find("btnPop"), nullptr);
    Menu().LevelSelect();
    Seconds(0.4f);
    EXPECT_EQ(anim.currentState(1), "LevelSelectClose");
    EXPECT_EQ(engine.ui().Find("btnPop"), nullptr);
}

// The interface keeps to the real window: the level bar across the whole width with its buttons
// in the corners, the start menu's halves side by side on a landscape window.
TEST_F(StartMenuTest, TheBarSpansTheWindowAndTheMenuTurnsWithIt) {
    struct Size {
        int w, h;
        bool sideBySide;
    } sizes[] = {{1080, 1920, false}, {1280, 720, true}, {1000, 600, true}, {700, 900, false}};
    prefs().SetInt("TouchTypeSelected", 1);
    for (Size size : sizes) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        engine.renderer().width = size.w;
        engine.renderer().height = size.h;
        StartMain();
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
        UiRect bar = engine.ui().ToScreen(
            Scores().panelGame->GetComponent<UiElement>()->frame().CanvasRect());
        EXPECT_NEAR(bar.min.x, 0, 0.5f);
        EXPECT_NEAR(bar.max.x, size.w, 0.5f);
        float corner = 180 * engine.ui().scale();
        EXPECT_LT(centre("btnBack").x, corner);
        EXPECT_GT(centre("btnOptions").x, size.w - corner);
        EXPECT_GT(centre("btnOptions").y, size.h - corner);
        // The bar's texts stay readable: the level score at 18 pixels or more.
        EXPECT_GE(Scores().txtScoreLevel->fontSize * engine.ui().scale(), 18);
        Fade().FadeOutStart(0);
        Seconds(1);
    }
}

}  // namespace
}  // namespace sq
