#pragma once
// What the program hands the game when it registers the content.
#include <string>

#include "shell/Names.h"

namespace sq {

struct GameSettings {
    std::string mainScene =
        SceneName::Main;     // the scene the boot ends in; a level opens through "Main"
    bool bootDebug = false;  // the boot waits for its button and shows its messages
    std::string dataFolder;  // the app's persistent data folder
};

}  // namespace sq
