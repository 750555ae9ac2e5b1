#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "base/Levels.h"
#include "core/Input.h"
#include "core/InputScript.h"
#include "soak/SoakScript.h"

namespace sq {
namespace {

using Kind = InputScript::Kind;

class SoakScriptTest : public ::testing::Test {
public:
    static void SetUpTestSuite() { targets = new SoakTargets(GameSoakTargets()); }
    static void TearDownTestSuite() { delete targets; }
    static SoakTargets* targets;

    static bool Has(const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
};
SoakTargets* SoakScriptTest::targets = nullptr;

TEST_F(SoakScriptTest, GameListsEverySceneAndTheButtonsTheMenuWayTaps) {
    std::vector<std::string> scenes = {"Main", "Gallery"};
    // The way into a level by the menus taps these.
    std::vector<std::string> buttons = {"btnOneFinger", "btnTwoFinger", "btnConfirmTouchType",
                                        "btnLevelSelect", "btnBack"};
    for (const Level& level : kLevels) {
        scenes.push_back(level.sceneName);
        buttons.push_back(std::string("btn") + level.sceneName);
    }
    for (const std::string& scene : scenes) EXPECT_TRUE(Has(targets->scenes, scene)) << scene;
    EXPECT_FALSE(Has(targets->scenes, "Boot"));  // which the command line refuses
    for (const std::string& button : buttons) EXPECT_TRUE(Has(targets->buttons, button)) << button;
}

TEST_F(SoakScriptTest, ASeedGivesOneScriptThatParsesAndAnotherSeedAnother) {
    for (const std::string& scene : targets->scenes) {
        for (uint64_t seed : {0ull, 1ull, 2ull, 977ull, 18446744073709551615ull}) {
            SCOPED_TRACE(scene + " seed " + std::to_string(seed));
            std::string text = SoakScript(seed, scene, *targets);
            EXPECT_EQ(SoakScript(seed, scene, *targets), text);
            // Past the first line, which names the seed.
            auto body = [](const std::string& t) { return t.substr(t.find('\n')); };
            EXPECT_NE(body(SoakScript(seed + 1, scene, *targets)), body(text));
            InputScript script;
            EXPECT_EQ(script.Parse(text), "");
        }
    }
}

// The soak counts on these: a finger moves, lifts or is cancelled only while down; together the
// scripts hold several fingers at once, more than the game tracks, and use every kind of
// command; and a tap on a button is only in the menu way in at the start or at the very end,
// since a tap on a hidden button ends the run.
TEST_F(SoakScriptTest, FingersAreDownBeforeTheyMoveAndButtonTapsOnlyStartOrEnd) {
    std::set<Kind> kinds;
    std::set<std::string> keys;
    size_t mostDown = 0;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        for (const std::string& scene : {std::string("Main"), std::string("Pop")}) {
            SCOPED_TRACE(scene + " seed " + std::to_string(seed));
            InputScript script;
            ASSERT_EQ(script.Parse(SoakScript(seed, scene, *targets)), "");
            std::set<int64_t> down;
            double seconds = 0;
            bool played = false;    // a finger, a tap or a key came after the menu way in
            int playedAfterUi = 0;  // ... and after a button tap that came after that
            bool uiAfterPlay = false;
            for (const InputScript::Command& c : script.commands) {
                kinds.insert(c.kind);
                bool ui = c.kind == Kind::TapUi || c.kind == Kind::WaitUi;
                if (ui && played) uiAfterPlay = true;
                if (!ui && c.kind != Kind::Wait) {
                    played = true;
                    playedAfterUi += uiAfterPlay;
                }
                switch (c.kind) {
                    case Kind::Down:
                        EXPECT_TRUE(down.insert(c.finger).second) << "line " << c.line;
                        break;
                    case Kind::Move:
                        EXPECT_TRUE(down.count(c.finger)) << "line " << c.line;
                        break;
                    case Kind::Up:
                    case Kind::Cancel:
                        EXPECT_EQ(down.erase(c.finger), 1u) << "line " << c.line;
                        break;
                    case Kind::KeyDown:
                        keys.insert(c.name);
                        break;
                    case Kind::Wait:
                        seconds += c.seconds;
                        break;
                    default:
                        break;
                }
                mostDown = std::max(mostDown, down.size());
            }
            EXPECT_EQ(playedAfterUi, 0);
            EXPECT_GE(seconds, 20);
            EXPECT_LE(seconds, 100);
        }
    }
    EXPECT_GT(mostDown, size_t(Input::kMaxTouches));
    for (Kind k : {Kind::Wait, Kind::Down, Kind::Move, Kind::Up, Kind::Cancel, Kind::Tap,
                   Kind::TapUi, Kind::WaitUi, Kind::KeyDown, Kind::KeyUp})
        EXPECT_TRUE(kinds.count(k)) << "no command of kind " << int(k);
    EXPECT_EQ(keys, (std::set<std::string>{"Escape", "AC Back", "R"}));
}

}  // namespace
}  // namespace sq
