#pragma once
// The one-time prompt to rate the game: it waits for a long run of points, comes at most once
// per installation, and opens the store page if the player agrees.
#include <string>

#include "core/Component.h"

namespace sq {

class RatePrompt : public Component {
public:
    SceneObject* panelRate = nullptr;
    // The store page is "market://details?id=" followed by this.
    std::string packageId = "org.squish.game";

    // The rate check of every point.
    void CountPoint();
    void RatePanelOpen();
    void RatePanelClose();
    void RateNow();

    int getRateCounter() const { return rateCounter; }

private:
    int rateCounter = 0;
};

}  // namespace sq
