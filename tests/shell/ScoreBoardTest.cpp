// The scores: each level's and the total, stored and shown on the bar and the start menu.
#include <gtest/gtest.h>

#include "core/UiText.h"
#include "support/HubUiFixture.h"

namespace sq {
namespace {

struct ScoreBoardTest : HubUiFixture {};

// Each row seeds the store with 11 and 40, then expects 12 and 41 after one point, in the texts
// and under the keys.
TEST_F(ScoreBoardTest, APointAddsToTheLevelAndTheTotalAndStoresBoth) {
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
        // Only the scene number changes and no level is loaded; InitializeUI takes the title and
        // the stored scores from it, so the seeds must be set before that call.
        GameControl::Instance->SetCurrentScene(c.scene);
        ui.InitializeUI();
        EXPECT_TRUE(Shown(Scores().panelGame));
        EXPECT_FALSE(Shown(Menu().panelStart));
        EXPECT_EQ(Scores().txtTitle->text, c.title);
        EXPECT_EQ(Scores().txtScoreTotal->text, "Total Score: 40");
        ui.ScorePoint();
        EXPECT_EQ(Scores().txtScoreLevel->text, c.levelText);
        EXPECT_EQ(Scores().txtScoreTotal->text, "Total Score: 41");
        EXPECT_EQ(prefs().GetInt(c.key), 12);
        EXPECT_EQ(prefs().GetInt("ScoreTotal"), 41);
    }
}

// The level starts at the limit and the total one below it. The first point brings the total to
// 2147483647 and the second must leave both there, since adding one more would overflow a signed
// int.
TEST_F(ScoreBoardTest, ScoresStopAtTheLargestStoredInt) {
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
    EXPECT_EQ(Scores().txtScoreTotal->text, "Total Score: 2147483647");
}

TEST_F(ScoreBoardTest, PlayerTapsIntoPopScoresAndComesBackToTheNewTotal) {
    prefs().SetInt("TouchTypeSelected", 1);
    StartMain();
    Seconds(0.6f);
    Tap("btnLevelSelect");
    // The level buttons can be found only once the card has opened, so the tap on "btnPop" has to
    // wait.
    Seconds(0.5f);
    Tap("btnPop");
    Seconds(1);
    ASSERT_EQ(engine.sceneName(), "Pop");
    // Finishing is signalled directly, without touches on pores; with nothing stored beforehand,
    // three calls make both scores 3.
    for (int i = 0; i < 3; ++i) Touch().TKZComplete();  // three pores finished
    EXPECT_EQ(Scores().txtScoreLevel->text, "Pop Score: 3");
    EXPECT_EQ(Scores().txtScoreTotal->text, "Total Score: 3");
    Tap("btnBack");
    Seconds(1);
    EXPECT_EQ(engine.sceneName(), "Main");
    EXPECT_TRUE(Shown(Menu().panelStart));
    // The start menu has its own total text, which must show the new total after the return.
    EXPECT_EQ(Scores().txtScoreStart->text, "Total Score: 3");
}

TEST_F(ScoreBoardTest, TheMenuBarSaysHelloWorldAndAPointThereCountsOnlyInTheTotal) {
    prefs().SetInt("TouchTypeSelected", 1);
    // A stored level score shows that a point in the menu leaves it alone: it must still be 5
    // afterwards.
    prefs().SetInt("LevelScore2", 5);
    UIControl& ui = StartMain();
    EXPECT_FALSE(Shown(Scores().panelGame));
    EXPECT_EQ(Scores().txtTitle->text, "Hello World");
    EXPECT_EQ(Scores().txtScoreLevel->text, "Score: 0");
    ui.ScorePoint();
    EXPECT_EQ(Scores().txtScoreLevel->text, "Score: 0");
    EXPECT_EQ(prefs().GetInt("ScoreTotal"), 1);
    EXPECT_EQ(prefs().GetInt("LevelScore2"), 5);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(prefs().GetInt("LevelScore1", -1), 0);  // every key is written
}

}  // namespace
}  // namespace sq
