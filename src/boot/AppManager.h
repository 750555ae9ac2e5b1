#pragma once
// The boot manager: it knows whether an interstitial ad is loaded.
#include "core/Component.h"

namespace sq {

class AppManager : public Component {
public:
    static AppManager* instance;
    bool interstitialReady = false;
};

}  // namespace sq
