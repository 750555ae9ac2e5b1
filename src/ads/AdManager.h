#pragma once
// The ad service. Until an ads package is wired in, every kind of ad is switched off, so the
// boot's ads step only records whether ads would be allowed and reports that none need starting.
#include "core/Component.h"

namespace sq {

class AdManager : public Component {
public:
    static AdManager* instance;

    // Whether banner and interstitial ads are allowed, from the user data at boot.
    bool playAds = false;

    void Awake() override;
    void OnDestroy() override;
    void InitializeAdManager(bool _playAds);
    bool PlayAds() const { return playAds; }
};

}  // namespace sq
