/*
 * Carries the boot through its data and ads steps by calls that answer one another. BootDataStart
 * hands over to the DataManager, which reports through BootDataEnd before that call returns, and
 * success goes straight on to BootAdsStart. A failure stops the chain until StartFresh runs the
 * data step again. How the ads step ends is only logged: the scene load comes separately, when
 * UIBoot calls BootGame.
 */
#include "boot/AppManager.h"

#include "ads/AdManager.h"
#include "boot/DataManager.h"
#include "boot/GameManager.h"
#include "boot/UIBoot.h"
#include "core/Engine.h"

namespace sq {

AppManager* AppManager::instance = nullptr;

namespace {
constexpr int kFrameRate = 60;
}

void AppManager::Awake() {
    instance = this;
    engine().SurviveLoads(object);
}

void AppManager::OnDestroy() {
    // Clears the pointer only if it is still this object's, so a later instance stays registered.
    if (instance == this) instance = nullptr;
}

void AppManager::Start() {
    engine().targetFrameRate = kFrameRate;
}

void AppManager::StartBoot() {
    BootDataStart();
}

void AppManager::BootDataStart() {
    if (UIBoot::instance) UIBoot::instance->IncrementBootStep();
    BootLog("boot: AppManager: DATA START");
    sDataManager->InitializeDataManager();
}

void AppManager::BootDataEnd(bool success) {
    if (!success) {
        BootLog("boot: AppManager: DATA BOOT FAILED, APP WILL NOT LOAD");
        // DataManager sets failure before it reports, so the text is ready here.
        if (UIBoot::instance) UIBoot::instance->ShowDataFailure(sDataManager->failure);
        return;
    }
    BootLog("boot: AppManager: DATA BOOT COMPLETE");
    BootAdsStart();
}

void AppManager::BootAdsStart() {
    if (UIBoot::instance) {
        UIBoot::instance->IncrementBootStep();
        UIBoot::instance->IncrementBootStep();
    }
    BootLog("boot: AppManager: ADS START");
    if (AdManager::instance) AdManager::instance->InitializeAdManager(sDataManager->PlayAds());
}

void AppManager::BootAdsEnd(bool success) {
    BootLog(success ? "boot: AppManager: ADS LOADED" : "boot: AppManager: ADS FAILED");
}

void AppManager::BootAdsSkip() {
    BootLog("boot: AppManager: BOOT ADS SKIPPED",
            "boot: AppManager: BOOT ADS SKIPPED, NOT REQUIRED");
}

void AppManager::BootGame() {
    if (debugMode && UIBoot::instance) UIBoot::instance->BootMessage("boot: AppManager: BOOT GAME");
    if (GameManager::instance) GameManager::instance->BootGame();
}

void AppManager::StartFresh() {
    if (!sDataManager->StartFresh()) {
        // The panel now gives the reason the file could not be moved, and the data step is not
        // run.
        if (UIBoot::instance) UIBoot::instance->ShowDataFailure(sDataManager->failure);
        return;
    }
    if (UIBoot::instance) UIBoot::instance->HideDataFailure();
    // The step was counted when it first ran.
    BootLog("boot: AppManager: DATA START");
    sDataManager->InitializeDataManager();
}

}  // namespace sq
