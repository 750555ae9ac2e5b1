#pragma once
// The ad service. Until the ads package is wired in, ads are off.
#include "core/Component.h"

namespace sq {

class AdManager : public Component {
public:
    static AdManager* instance;
    bool playAds = false;
};

}  // namespace sq
