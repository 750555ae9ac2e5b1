#pragma once
// The boot manager: runs the boot's steps in order (data, then ads), writes the boot log and
// keeps the ad readiness flags for the rest of the run.
#include "core/Component.h"

namespace sq {

class DataManager;

class AppManager : public Component {
public:
    static AppManager* instance;

    DataManager* sDataManager = nullptr;
    // Waits for the boot button, and shows every boot message on the boot screen.
    bool debugMode = false;
    bool bannerReady = false;
    bool rewardedReady = false;
    bool interstitialReady = false;
    bool playBannerWhenReady = false;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;

    void StartBoot();
    void BootDataStart();
    void BootDataEnd(bool success);
    void BootAdsStart();
    void BootAdsEnd(bool success);
    void BootAdsSkip();
    void BootGame();
    // After a failed data step: keeps the unreadable file aside and runs the data step again.
    void StartFresh();
};

}  // namespace sq
