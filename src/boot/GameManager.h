#pragma once
// The game manager: asks the ad service for the banner.
#include "core/Component.h"

namespace sq {

class GameManager : public Component {
public:
    static GameManager* instance;
    void TryBannerAd() {}
};

}  // namespace sq
