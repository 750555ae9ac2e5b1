#pragma once
// What the program hands the game when it registers the content.
#include <string>

#include "shell/Names.h"

namespace sq {

struct GameSettings {
    std::string mainScene = SceneName::Main;  // the scene the game opens with
};

}  // namespace sq
