#include "boot/GameManager.h"

#include "boot/AppManager.h"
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

void GameManager::TryBannerAd() {
    if (AppManager::instance) AppManager::instance->ShowBannerAd();
}

void GameManager::TryInsterstitialAd() {
    if (AppManager::instance) AppManager::instance->ShowInterstitialAd();
}

void GameManager::TryRewardedAd() {
    if (AppManager::instance) AppManager::instance->ShowRewardedAd();
}

}  // namespace sq
