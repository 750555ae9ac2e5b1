/*
 * Runs the hub in an engine and checks its own state together with the preferences it stores. The
 * restore test builds the main scene directly and removes the hub after each row, because each row
 * needs a new start. The reload and counter tests go through StartMain and keep one hub
 * throughout.
 */
#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/Scenes.h"
#include "core/Clock.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/Prefs.h"
#include "level/TouchControl.h"
#include "shell/GameControl.h"
#include "shell/SoundManager.h"
#include "shell/UIControl.h"
#include "support/GameFixture.h"

namespace sq {
namespace {

struct GameControlTest : GameFixture {
    // Content is registered before "Main" is loaded by name, and the tests read the instances only
    // after the one frame.
    void StartMain() {
        RegisterContent(engine, GameSettings{});
        engine.LoadScene("Main");
        engine.Frame(1 / 60.0f, false);
    }
};

TEST_F(GameControlTest, DailyAdCounterRestore) {
    struct Case {
        const char* check;  // nullptr: key absent
        int count;          // -1: key absent
        int expected;
    };
    // The day expected throughout is 2024-3-7. A count of 7 stored that day comes back as 7, but
    // 30 comes back as 15; 30 from the day before gives 0.
    const Case cases[] = {
        {nullptr, -1, 0},    {"2024-3-7", 7, 7},   {"2024-3-7", 30, 15},
        {"2024-3-6", 30, 0}, {"2024-03-07", 7, 0},  // compared as text
        {"2024-3-7", -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.check ? c.check : "none");
        Prefs& prefs = engine.prefs();
        prefs.DeleteKey("AdCheck");
        prefs.DeleteKey("AdCount");
        if (c.check) prefs.SetString("AdCheck", c.check);
        if (c.count >= 0) prefs.SetInt("AdCount", c.count);
        BuildMainScene(engine);
        engine.Frame(1 / 60.0f, false);
        ASSERT_NE(GameControl::Instance, nullptr);
        EXPECT_EQ(GameControl::Instance->adcount(), c.expected);
        EXPECT_EQ(prefs.GetString("AdCheck"), "2024-3-7");
        // A differing day leaves the stored count for the next point to overwrite.
        EXPECT_EQ(prefs.GetInt("AdCount", -1), c.count >= 0 && c.check ? c.count : 0);
        // A living hub outlasts any later copy, so it must go before the next row builds one that
        // reads the new preferences.
        engine.Remove(GameControl::Instance->object);
        engine.Frame(1 / 60.0f, false);
    }
}

TEST_F(GameControlTest, SceneNumbersMapToNames) {
    EXPECT_STREQ(GameControl::SceneName(1), "Pluck");
    EXPECT_STREQ(GameControl::SceneName(2), "Pop");
    EXPECT_STREQ(GameControl::SceneName(3), "Squeeze");
    EXPECT_STREQ(GameControl::SceneName(4), "Random");
    EXPECT_STREQ(GameControl::SceneName(5), "Flatheads");
    // Numbers outside 1 to 5 give the menu scene.
    for (int n : {0, -1, 6}) EXPECT_STREQ(GameControl::SceneName(n), "Main");
    // Month and day carry no leading zero; padding them would make a stored day fail the text
    // comparison.
    EXPECT_EQ(GameControl::DateText(2024, 3, 7), "2024-3-7");
    EXPECT_EQ(GameControl::DateText(2025, 12, 31), "2025-12-31");
}

TEST_F(GameControlTest, ReloadedMainLeavesOneHub) {
    StartMain();
    GameControl* first = GameControl::Instance;
    UIControl* ui = UIControl::Instance;
    ASSERT_NE(first, nullptr);
    size_t objects = engine.objectCount();
    engine.LoadScene("Main");
    engine.Frame(1 / 60.0f, false);
    engine.Frame(1 / 60.0f, false);
    EXPECT_EQ(GameControl::Instance, first);
    EXPECT_EQ(UIControl::Instance, ui);
    EXPECT_EQ(engine.objectCount(), objects);  // the new copy went, UI and all
}

TEST_F(GameControlTest, FortyFirstPointResetsTheCounter) {
    StartMain();
    GameControl* gc = GameControl::Instance;
    for (int i = 1; i <= 40; ++i) gc->ScorePoint();
    EXPECT_EQ(gc->adcount(), 40);
    EXPECT_EQ(engine.prefs().GetInt("AdCount"), 40);
    // The counter goes from 40 to 0, in memory and in the store, while the total runs on to 41.
    gc->ScorePoint();
    EXPECT_EQ(gc->adcount(), 0);
    EXPECT_EQ(engine.prefs().GetInt("AdCount"), 0);
    EXPECT_EQ(engine.prefs().GetInt("ScoreTotal"), 41);
}

}  // namespace
}  // namespace sq
