#pragma once
// What the ad service tells the boot: how its step of the boot ended and whether each kind of ad
// loaded. The boot manager, above the ads, installs itself on the service.
#include <string_view>

namespace sq {

class AdsReport {
public:
    // A boot log line, on the boot screen too in the boot's debug mode.
    virtual void BootLine(std::string_view line) = 0;
    virtual void BootAdsEnd(bool success) = 0;
    virtual void BootAdsSkip() = 0;
    virtual void bannerAdsResult(bool success) = 0;
    virtual void InterstitialAdsResult(bool success) = 0;
    virtual void RewarededAdsResult(bool success) = 0;

protected:
    ~AdsReport() = default;
};

}  // namespace sq
