#pragma once
// Loads the scene the boot ends in.
#include <string>

#include "base/Names.h"
#include "core/Component.h"

namespace sq {

class AppSceneLoader : public Component {
public:
    static constexpr char kSceneMissing[] = "AppSceneManager: SCENE LOAD FAILED, DOES NOT EXIST";

    std::string mainSceneName = SceneName::Main;

    void LoadMainScene();
};

}  // namespace sq
