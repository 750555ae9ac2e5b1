#include "shell/RatePrompt.h"

#include "base/Names.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/Prefs.h"
#include "core/UrlOpener.h"
#include "shell/GameControl.h"

namespace sq {

namespace {
// The prompt waits for a run of this many points, then for an ad counter in the window, so it
// never comes right before or after an ad break.
constexpr int kRatePoints = 200;
constexpr int kRateAdCountMin = 6;
constexpr int kRateAdCountMax = 29;
}  // namespace

void RatePrompt::CountPoint() {
    ++rateCounter;
    int adCount = GameControl::Instance->adcount();
    if (rateCounter >= kRatePoints && adCount >= kRateAdCountMin && adCount <= kRateAdCountMax) {
        rateCounter = 0;
        RatePanelOpen();
    }
}

void RatePrompt::RatePanelOpen() {
    Prefs& prefs = engine().prefs();
    if (prefs.GetInt(PrefKey::Rated) != 0) return;
    panelRate->SetActive(true);
    prefs.SetInt(PrefKey::Rated, 1);
}

void RatePrompt::RatePanelClose() {
    panelRate->SetActive(false);
    engine().prefs().SetInt(PrefKey::Rated, 1);
}

void RatePrompt::RateNow() {
    engine().prefs().SetInt(PrefKey::Rated, 1);
    panelRate->SetActive(false);
    std::string url = "market://details?id=" + packageId;
    std::string error;
    if (!UrlOpener::Open(url, error)) Log::Line("rate: cannot open " + url + ": " + error);
}

}  // namespace sq
