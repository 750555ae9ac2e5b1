/*
 * Checks the level table without an engine: lookup by number, lookup by scene type, and the
 * tutorial strings for each finger mode. The first test shows that both lookups lead to the same
 * entry, and the second then uses the type alone. Unknown numbers and types must give null.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/Levels.h"

namespace sq {
namespace {

// The names other code and the stored scores rely on, text for text.
TEST(Levels, EachLevelByNumberAndKind) {
    struct Case {
        int number;
        const char* scene;
        const char* type;
        const char* scoreKey;
        const char* title;
        const char* label;
    };
    // The fourth level is "Random" only as a scene; its type, title and label say "Jumble", so
    // scene name and type are not interchangeable. Labels end in a space because the score follows
    // directly, as in "Pop Score: 12".
    const Case cases[] = {
        {1, "Pluck", "Hair", "LevelScore1", "Pluck", "Pluck Score: "},
        {2, "Pop", "Pimple", "LevelScore2", "Pop", "Pop Score: "},
        {3, "Squeeze", "Blackhead", "LevelScore3", "Squeeze", "Squeeze Score: "},
        {4, "Random", "Jumble", "LevelScore4", "Jumble", "Jumble Score: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        const Level* level = LevelByNumber(c.number);
        ASSERT_NE(level, nullptr);
        // Compares addresses: both lookups must return the one entry, not equal copies.
        EXPECT_EQ(level, LevelBySceneType(c.type));
        EXPECT_EQ(level->number, c.number);
        EXPECT_STREQ(level->sceneName, c.scene);
        EXPECT_STREQ(level->sceneType, c.type);
        EXPECT_STREQ(level->scoreKey, c.scoreKey);
        EXPECT_STREQ(level->title, c.title);
        EXPECT_STREQ(level->scoreLabel, c.label);
    }
    // 5 is a scene number for GameControl::SceneName, "Flatheads", yet it has no level entry.
    for (int n : {0, -1, 5}) EXPECT_EQ(LevelByNumber(n), nullptr) << n;
    EXPECT_EQ(LevelBySceneType("Flathead"), nullptr);
}

TEST(Levels, TutorialKeysAndStatesByFingerMode) {
    struct Case {
        const char* type;
        bool oneFinger;
        const char* poreTag;
        const char* key;
        const char* state;
    };
    // Pimple and Blackhead share their tutorial states but not their keys, so the two are recorded
    // separately. Hair has one key and one state for both modes.
    const Case cases[] = {
        {"Hair", false, "HairStatic", "THair", "TutorialHair"},
        {"Hair", true, "HairStatic", "THair", "TutorialHair"},
        {"Pimple", false, "PimpleStatic", "TPimpleA", "TutorialPimple"},
        {"Pimple", true, "PimpleStatic", "TPimpleB", "TutorialPress"},
        {"Blackhead", false, "BlackheadStatic", "TBlackheadA", "TutorialPimple"},
        {"Blackhead", true, "BlackheadStatic", "TBlackheadB", "TutorialPress"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.oneFinger ? " one finger" : " two fingers"));
        const Level& level = *LevelBySceneType(c.type);
        ASSERT_TRUE(level.hasTutorial());
        EXPECT_STREQ(level.tutorial.poreTag, c.poreTag);
        EXPECT_STREQ(level.tutorial.key(c.oneFinger), c.key);
        EXPECT_STREQ(level.tutorial.state(c.oneFinger), c.state);
    }
    EXPECT_TRUE(LevelBySceneType("Hair")->tutorial.sameInBothModes());
    EXPECT_FALSE(LevelBySceneType("Pimple")->tutorial.sameInBothModes());
    EXPECT_FALSE(LevelBySceneType("Jumble")->hasTutorial());
}

}  // namespace
}  // namespace sq
