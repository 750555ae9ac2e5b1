#pragma once
// The ads package as the game sees it, shaped like a published advertising package so that a
// phone build can put a real one behind it. Every answer (listener or callback) arrives on the
// main loop in a later frame, never inside the call that asked. Initialize and Show throw
// std::invalid_argument for an empty game id or unit id.
#include <functional>
#include <string>

namespace sq {

enum class AdsInitializationError {
    UNKNOWN,
    INTERNAL_ERROR,
    INVALID_ARGUMENT,
    AD_BLOCKER_DETECTED
};
enum class AdsLoadError { UNKNOWN, INITIALIZE_FAILED, INTERNAL_ERROR, INVALID_ARGUMENT, NO_FILL };
enum class AdsShowError { NOT_INITIALIZED, NOT_READY, INTERNAL_ERROR, INVALID_ARGUMENT };
enum class AdsShowCompletionState { SKIPPED, COMPLETED, UNKNOWN };
enum class BannerPosition { TOP_CENTER, BOTTOM_CENTER };

// The enumerations' names, for the log.
const char* Name(AdsInitializationError e);
const char* Name(AdsLoadError e);
const char* Name(AdsShowError e);

class AdsInitializationListener {
public:
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(AdsInitializationError error,
                                        const std::string& message) = 0;

protected:
    ~AdsInitializationListener() = default;
};

class AdsLoadListener {
public:
    virtual void OnAdsAdLoaded(const std::string& adUnitId) = 0;
    virtual void OnAdsFailedToLoad(const std::string& adUnitId, AdsLoadError error,
                                   const std::string& message) = 0;

protected:
    ~AdsLoadListener() = default;
};

class AdsShowListener {
public:
    virtual void OnAdsShowFailure(const std::string& adUnitId, AdsShowError error,
                                  const std::string& message) = 0;
    virtual void OnAdsShowStart(const std::string& adUnitId) = 0;
    virtual void OnAdsShowClick(const std::string& adUnitId) = 0;
    virtual void OnAdsShowComplete(const std::string& adUnitId, AdsShowCompletionState state) = 0;

protected:
    ~AdsShowListener() = default;
};

struct BannerLoadOptions {
    std::function<void()> loadCallback;
    std::function<void(const std::string& message)> errorCallback;
};

struct BannerOptions {
    std::function<void()> clickCallback;
    std::function<void()> hideCallback;
    std::function<void()> showCallback;
};

class AdsPackage {
public:
    virtual ~AdsPackage() = default;
    virtual void Initialize(const std::string& gameId, bool testMode,
                            AdsInitializationListener* listener) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void Load(const std::string& adUnitId, AdsLoadListener* listener) = 0;
    virtual void Show(const std::string& adUnitId, AdsShowListener* listener) = 0;
    virtual void SetBannerPosition(BannerPosition position) = 0;
    virtual void LoadBanner(const std::string& adUnitId, BannerLoadOptions options) = 0;
    virtual void ShowBanner(const std::string& adUnitId, BannerOptions options) = 0;
    // Hides the banner and keeps it, so that it can be shown again without a load.
    virtual void HideBanner() = 0;
};

}  // namespace sq
