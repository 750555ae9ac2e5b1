#pragma once
// Rule hooks beside the game manager for when each kind of ad may play; every kind may, and the
// requests do not ask them yet.
#include "core/Component.h"

namespace sq {

class AdRules : public Component {
public:
    bool playInterstitial() const { return true; }
    bool playRewarded() const { return true; }
    bool playBanner() const { return true; }
};

}  // namespace sq
