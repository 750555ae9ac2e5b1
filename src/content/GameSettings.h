#pragma once
// What the program hands the game when it registers the content.
#include <string>
#include <string_view>
#include <utility>

#include "base/Names.h"

namespace sq {

// How the house ads behave: as they should, switched off, or failing at one stage; `Slow`
// answers every request a few seconds late.
enum class AdsMode { Ok, Off, InitFail, LoadFail, ShowFail, Slow };

// The mode for its command-line name ("ok", "off", "init-fail", "load-fail", "show-fail",
// "slow"); false for any other name.
inline bool ParseAdsMode(std::string_view name, AdsMode& mode) {
    constexpr std::pair<std::string_view, AdsMode> kModes[] = {{"ok", AdsMode::Ok},
                                                               {"off", AdsMode::Off},
                                                               {"init-fail", AdsMode::InitFail},
                                                               {"load-fail", AdsMode::LoadFail},
                                                               {"show-fail", AdsMode::ShowFail},
                                                               {"slow", AdsMode::Slow}};
    for (const auto& [n, m] : kModes) {
        if (n == name) {
            mode = m;
            return true;
        }
    }
    return false;
}

struct GameSettings {
    std::string mainScene =
        SceneName::Main;     // the scene the boot ends in; a level opens through "Main"
    bool bootDebug = false;  // the boot waits for its button and shows its messages
    std::string dataFolder;  // the app's persistent data folder
    AdsMode ads = AdsMode::Ok;
};

}  // namespace sq
