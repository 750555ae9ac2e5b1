#pragma once
// The four levels, one row each: everything that tells one level from another. The hub loads
// them by number, the UI shows their titles and keeps their scores, the content builds their
// scenes and the level scene lays out their pores and tutorial from here.
#include <array>
#include <string_view>

namespace sq {

// A first visit's hint: a pore to work and a hand that shows how, by finger mode.
struct LevelTutorial {
    const char* poreTag = nullptr;  // the pool tag of the tutorial pore
    // Present once the tutorial of that finger mode was done; the same key in both modes means
    // one tutorial for both.
    const char* keyTwoFinger = nullptr;
    const char* keyOneFinger = nullptr;
    const char* stateTwoFinger = nullptr;  // the overlay's animation state, layer 0
    const char* stateOneFinger = nullptr;

    const char* key(bool oneFingerMode) const {
        return oneFingerMode ? keyOneFinger : keyTwoFinger;
    }
    const char* state(bool oneFingerMode) const {
        return oneFingerMode ? stateOneFinger : stateTwoFinger;
    }
    bool sameInBothModes() const { return std::string_view(keyOneFinger) == keyTwoFinger; }
};

struct Level {
    static constexpr int kEveryPoreType = -1;  // each pore drawn from all of poreTypes

    int number = 0;  // the hub's scene number, 1 to 4
    const char* sceneName = nullptr;
    const char* sceneType = nullptr;   // the kind of pores it lays out
    int poreType = kEveryPoreType;     // its pores' entry in the level scene's poreTypes
    const char* scoreKey = nullptr;    // preference key of its score
    const char* title = nullptr;       // on the in-level bar and the level button
    const char* scoreLabel = nullptr;  // put before the level score
    LevelTutorial tutorial;            // no pore tag: the level has no tutorial

    bool hasTutorial() const { return tutorial.poreTag != nullptr; }
};

// By number: kLevels[number - 1].
extern const std::array<Level, 4> kLevels;

// The level of a scene number; null for the menu (0) and any other number.
const Level* LevelByNumber(int number);
// The level of a sceneType; null for a kind no level has.
const Level* LevelBySceneType(std::string_view sceneType);

}  // namespace sq
