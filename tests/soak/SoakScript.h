#pragma once
// Random input scripts for soaking the game: fingers that come down, wander, lift and are
// cancelled, several at once and more than the game tracks, pinches, squeezes and holds on the
// pores, taps, taps on the interface's buttons by name, and the back and reload keys. A seed
// always gives the same script.
#include <cstdint>
#include <string>
#include <vector>

namespace sq {

// What a soak plays over, read from the game itself so that new scenes and buttons join in.
struct SoakTargets {
    std::vector<std::string> scenes;   // every scene a run can be started in
    std::vector<std::string> buttons;  // every button of the interface, hidden ones too
};
// Builds the game's content in an engine of its own (no window, no store) to list them.
SoakTargets GameSoakTargets();

// Screen the scripts are written for: the headless default.
constexpr float kSoakWidth = 1080, kSoakHeight = 1920;

// A script of 20 to 90 seconds for a run that starts in `scene`. A run from the start menu
// mostly goes through the first visit's choice, and often on into a level, by the menus first.
// Half the scripts end with a tap on one of the buttons, which fails the run when the button is
// not shown.
std::string SoakScript(uint64_t seed, const std::string& scene, const SoakTargets& targets);

// A store at `path` seeded for a run of "Pop" that reaches the ad break: the ad counter at the
// most a start keeps (15, counted today), one-finger mode chosen and the level's tutorial done.
// False when it cannot be written.
bool SeedNearAdBreak(const std::string& path);
// Clears enough sets of "Pop" (three or four pimples each) to score the 26 points from there
// that open the break; a soak script follows it.
std::string NearAdBreakPrelude();
// Whether the run on that store reached the break: its counter started again below 15.
bool ReachedAdBreak(const std::string& path);

}  // namespace sq
