/*
 * Holds the fixed table of levels and two lookups into it, by number and by kind of pore. The rows
 * are filled by position, so they must follow the field order of Level, and row i must hold number
 * i + 1. Both lookups return pointers into the table, which stay valid for the whole run.
 */
#include "base/Levels.h"

#include "base/Names.h"

namespace sq {

namespace {
// The same key and state twice: doing this tutorial in either finger mode marks it done for both.
constexpr LevelTutorial kHairTutorial{PoolTag::HairStatic, PrefKey::THair, PrefKey::THair,
                                      AnimState::TutorialHair, AnimState::TutorialHair};
// Two fingers pinch; one finger presses.
constexpr LevelTutorial kPimpleTutorial{PoolTag::PimpleStatic, PrefKey::TPimpleA, PrefKey::TPimpleB,
                                        AnimState::TutorialPimple, AnimState::TutorialPress};
// Shares the pimple's two animations but has its own keys, so finishing one leaves the other still
// to show.
constexpr LevelTutorial kBlackheadTutorial{PoolTag::BlackheadStatic, PrefKey::TBlackheadA,
                                           PrefKey::TBlackheadB, AnimState::TutorialPimple,
                                           AnimState::TutorialPress};
}  // namespace

// clang-format off
const std::array<Level, 4> kLevels = {{
    {1, SceneName::Pluck, Kind::Hair, 0, PrefKey::LevelScore1, "Pluck", "Pluck Score: ",
     kHairTutorial},
    {2, SceneName::Pop, Kind::Pimple, 1, PrefKey::LevelScore2, "Pop", "Pop Score: ",
     kPimpleTutorial},
    {3, SceneName::Squeeze, Kind::Blackhead, 2, PrefKey::LevelScore3, "Squeeze", "Squeeze Score: ",
     kBlackheadTutorial},
    // A jumble of every kind has no tutorial of its own.
    {4, SceneName::Random, Kind::Jumble, Level::kEveryPoreType,
     PrefKey::LevelScore4, "Jumble", "Jumble Score: ", {}},
}};
// clang-format on

const Level* LevelByNumber(int number) {
    // The range is checked before indexing: 4 gives kLevels[3], while 0 and 5 give null.
    return number >= 1 && number <= static_cast<int>(kLevels.size()) ? &kLevels[number - 1]
                                                                     : nullptr;
}

const Level* LevelBySceneType(std::string_view sceneType) {
    for (const Level& level : kLevels)
        if (sceneType == level.sceneType) return &level;
    return nullptr;
}

}  // namespace sq
