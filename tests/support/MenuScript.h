#pragma once
// Input-script text for the way a player goes from the start menu into a level. Each step waits
// for the interface to be ready to tap rather than for fixed times, so the scripts stay right
// when a fade or an animation changes length.
#include <cstdio>
#include <string>
#include <vector>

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

// Holds a finger on each row's spot of set `set` in turn (rows without a pimple just wait), as
// a player clears a set of "Pop" in one-finger mode; the camera has glided on by one set width
// per set.
inline std::string PlaySet(int set, const std::vector<int>& rows) {
    static const float kRow[4][2] = {
        {-0.65f, -0.95f}, {0.75f, -2.1f}, {-1.1f, -3.25f}, {1.15f, -4.4f}};
    float dir = set % 2 == 0 ? 1.0f : -1.0f;  // sets are laid out mirrored in turn
    std::string s;
    char line[64];
    for (int row : rows) {
        std::snprintf(line, sizeof line, "down 0 world %.2f %.2f\nwait 2.2\nup 0\nwait 0.1\n",
                      8.0f * static_cast<float>(set) + dir * kRow[row][0], kRow[row][1]);
        s += line;
    }
    return s;
}

}  // namespace sq
