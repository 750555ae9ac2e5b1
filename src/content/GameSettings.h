#pragma once
// What the program hands the game when it registers the content.
#include <string>

namespace sq {

struct GameSettings {
    std::string mainScene = "Main";  // the scene the game opens with
};

}  // namespace sq
