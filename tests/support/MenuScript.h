#pragma once
// Input-script text for the way a player goes from the start menu into a level. Each step waits
// for the interface to be ready to tap rather than for fixed times, so the scripts stay right
// when a fade or an animation changes length.
#include <string>

namespace sq {

// From the start menu to the open level select, the level's button ready to tap.
inline std::string LevelSelectScript(const std::string& levelButton) {
    return "wait-ui btnLevelSelect\ntap-ui btnLevelSelect\nwait-ui " + levelButton + "\n";
}

// From the open level select into the level, until its fade has cleared and it can be played.
inline std::string IntoLevelScript(const std::string& levelButton) {
    return "tap-ui " + levelButton + "\nwait-ui btnBack\n";
}

// From the start menu into the level, e.g. "btnPop".
inline std::string EnterLevelScript(const std::string& levelButton) {
    return LevelSelectScript(levelButton) + IntoLevelScript(levelButton);
}

}  // namespace sq
