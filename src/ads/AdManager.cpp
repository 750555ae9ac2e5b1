#include "ads/AdManager.h"

#include "boot/AppManager.h"
#include "boot/UIBoot.h"
#include "core/Engine.h"
#include "core/Log.h"

namespace sq {

AdManager* AdManager::instance = nullptr;

void AdManager::Awake() {
    instance = this;
    engine().SurviveLoads(object);
}

void AdManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AdManager::InitializeAdManager(bool _playAds) {
    Log::Line("boot: AdManager: START");
    playAds = _playAds;
    // No ads package yet, so no kind of ad is switched on and nothing needs starting.
    BootLog("boot: AdManager: DON'T INITIALIZE");
    AppManager::instance->BootAdsSkip();
}

}  // namespace sq
