/*
 * Registers itself as the shared instance, survives scene loads and, when AppManager asks, starts
 * the load of the main scene.
 */
#include "boot/GameManager.h"

#include "boot/AppSceneLoader.h"
#include "core/Engine.h"

namespace sq {

GameManager* GameManager::instance = nullptr;

void GameManager::Awake() {
    instance = this;
    engine().SurviveLoads(object);
}

void GameManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void GameManager::BootGame() {
    GetComponent<AppSceneLoader>()->LoadMainScene();
}

}  // namespace sq
