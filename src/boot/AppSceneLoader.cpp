/*
 * Loads the named main scene, or only logs the line main.cpp watches for when there is no such
 * scene.
 */
#include "boot/AppSceneLoader.h"

#include "boot/UIBoot.h"
#include "core/Engine.h"

namespace sq {

void AppSceneLoader::LoadMainScene() {
    if (!engine().SceneExists(mainSceneName)) {
        BootLog(kSceneMissing);
        return;
    }
    BootLog("AppSceneManager: SCENE LOADED");
    engine().LoadScene(mainSceneName);
}

}  // namespace sq
