#pragma once
// Loads the scene the boot ends in.
#include <string>

#include "core/Component.h"

namespace sq {

class AppSceneLoader : public Component {
public:
    std::string mainSceneName = "Main";

    void LoadMainScene();
};

}  // namespace sq
