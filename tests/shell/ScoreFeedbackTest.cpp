// A point as the player sees it besides the number: a "+1" rising from the finished pore, and
// the score texts bouncing; neither while motion is reduced.
#include "core/Ui.h"
#include "core/UiElement.h"
#include "core/UiText.h"
#include "shell/ScoreBoard.h"
#include "shell/UIControl.h"
#include "support/LevelFixture.h"

namespace sq {
namespace {

struct ScoreFeedbackTest : LevelFixture {
    // The shown "+1"s.
    std::vector<UiElement*> Rises() {
        std::vector<UiElement*> out;
        for (int i = 0; i < 4; ++i)
            if (UiElement* e = engine.ui().Find("pointRise" + std::to_string(i))) out.push_back(e);
        return out;
    }
    float Swell() { return UIControl::Instance->scores->txtScoreTotal->object->localScale.x; }
};

TEST_F(ScoreFeedbackTest, APointRisesFromItsPoreAndBouncesTheScoreUnlessMotionIsReduced) {
    engine.prefs().SetInt("OneFingerMode", 1);
    engine.prefs().SetInt("TPimpleA", 1);
    engine.prefs().SetInt("TPimpleB", 1);
    EnterLevel(2);
    Frames(40);  // the fade-in is over
    std::vector<SceneObject*> pores = Shown("PimpleStatic");
    ASSERT_GE(pores.size(), 3u);
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        GameControl::Instance->SetReducedMotion(reduced);
        SceneObject* pore = pores[reduced ? 1 : 0];
        Vec2 at = ScreenOf(pore);
        Tap(0, at);
        ASSERT_EQ(Touch().selectedObj.get()->position().x, pore->position().x);
        Touch().TKZComplete();  // as the pore finishes
        Frames(1);
        if (reduced) {
            EXPECT_TRUE(Rises().empty());
            Frames(8);
            EXPECT_EQ(Swell(), 1);
            continue;
        }
        ASSERT_EQ(Rises().size(), 1u);
        UiElement* rise = Rises()[0];
        auto centre = [&] { return *engine.ui().CenterOf(rise->object->name); };
        Frames(8);  // the point's camera shake is over
        EXPECT_GT(Swell(), 1.1f);
        Vec2 start = centre();
        EXPECT_NEAR(start.x, at.x, 2);
        EXPECT_GT(start.y, at.y);  // above the pore
        Frames(12);
        EXPECT_GT(centre().y, start.y + 40);
        EXPECT_EQ(rise->alpha, 1);
        EXPECT_EQ(Swell(), 1);  // back at rest
        Frames(22);
        EXPECT_LT(rise->alpha, 0.6f);  // fading
        Frames(14);
        EXPECT_TRUE(Rises().empty());
    }
    // Leaving the level right after a point leaves nothing of it in the menu.
    GameControl::Instance->SetReducedMotion(false);
    Tap(0, ScreenOf(pores[2]));
    Touch().TKZComplete();
    Frames(1);
    ASSERT_EQ(Rises().size(), 1u);
    GameControl::Instance->SetCurrentScene(0);
    GameControl::Instance->LoadScene();
    Frames(2);
    EXPECT_TRUE(Rises().empty());
    EXPECT_EQ(Swell(), 1);
}

}  // namespace
}  // namespace sq
