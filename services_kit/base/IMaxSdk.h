#pragma once
#include <functional>
#include <string>
#include <vector>

// The AppLovin MAX mediation SDK as the kit calls it. Events arrive on the SDK's delivery thread.
namespace Services {

/// What the kit reads of a MAX ad.
struct MaxSdkAdInfo {
    std::string NetworkName;
    std::string NetworkPlacement;
    std::string CreativeIdentifier;
    double Revenue = 0;
    std::string Placement;
    std::string AdUnitIdentifier;
    std::string WaterfallName;
    std::string WaterfallTestName;
};

/// What the kit reads of a MAX error.
struct MaxSdkErrorInfo {
    int Code = 0;
    int MediatedNetworkErrorCode = 0;
    std::string AdLoadFailureInfo;
};

/// The SDK configuration delivered with the initialised event.
struct MaxSdkConfiguration {
    bool IsSuccessfullyInitialized = false;
    std::string CountryCode;
};

/// Initialisation status of one mediated network.
enum class MaxNetworkInitializationStatus {
    InitializedSuccess = 0,
    InitializedFailure = 1,
    NotInitialized = 2,
    Initializing = 3
};

/// One mediated network.
struct MaxMediatedNetworkInfo {
    std::string Name;
    MaxNetworkInitializationStatus InitializationStatus = MaxNetworkInitializationStatus::NotInitialized;
};

/// MAX banner positions, numbered as `AdSlots.bannerPosition`.
enum class MaxBannerPosition {
    TopLeft = 0,
    TopCenter,
    TopRight,
    Centered,
    CenterLeft,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};

/// Ad formats of the global events.
enum class MaxAdFormat { Interstitial = 0, Rewarded = 1, Banner = 2, Mrec = 3 };

/// Listener of the SDK's global events; called on the SDK's delivery thread.
class IMaxSdkListener {
public:
    virtual ~IMaxSdkListener() = default;
    /// The SDK has started.
    virtual void OnSdkInitialized(const MaxSdkConfiguration&) {}
    /// An ad of the format loaded.
    virtual void OnAdLoaded(MaxAdFormat, const std::string& /*adUnitId*/, const MaxSdkAdInfo&) {}
    /// A load failed.
    virtual void OnAdLoadFailed(MaxAdFormat, const std::string& /*adUnitId*/, const MaxSdkErrorInfo&) {}
    /// Revenue was paid for a shown ad.
    virtual void OnAdRevenuePaid(MaxAdFormat, const std::string& /*adUnitId*/, const MaxSdkAdInfo&) {}
    /// The review creative id was generated.
    virtual void OnAdReviewCreativeIdGenerated(MaxAdFormat, const std::string& /*adUnitId*/,
                                               const std::string& /*creativeId*/, const MaxSdkAdInfo&) {}
    /// A full-screen ad failed to display.
    virtual void OnAdDisplayFailed(MaxAdFormat, const std::string& /*adUnitId*/, const MaxSdkErrorInfo&,
                                   const MaxSdkAdInfo&) {}
    /// A full-screen ad was closed.
    virtual void OnAdHidden(MaxAdFormat, const std::string& /*adUnitId*/, const MaxSdkAdInfo&) {}
    /// The reward of a rewarded ad was earned.
    virtual void OnAdReceivedReward(const std::string& /*adUnitId*/, const MaxSdkAdInfo&) {}
};

/// The MAX SDK.
class IMaxSdk {
public:
    virtual ~IMaxSdk() = default;
    /// Subscribes to the global events (not owned).
    virtual void AddListener(IMaxSdkListener* listener) = 0;
    /// Unsubscribes.
    virtual void RemoveListener(IMaxSdkListener* listener) = 0;

    /// The user's consent flag.
    virtual void SetHasUserConsent(bool consent) = 0;
    /// The user id.
    virtual void SetUserId(const std::string& userId) = 0;
    /// Starts the SDK; the initialised event follows.
    virtual void Initialize(const std::string& sdkKey, bool debug, int fullscreenLimitSeconds) = 0;
    /// Whether the SDK has started.
    virtual bool IsInitialized() = 0;
    /// The available mediated networks.
    virtual std::vector<MaxMediatedNetworkInfo> GetAvailableMediatedNetworks() = 0;
    /// The SDK version text.
    virtual std::string Version() = 0;
    /// Whether the device is a tablet.
    virtual bool IsTablet() { return false; }
    /// Opens the mediation debugger.
    virtual void ShowMediationDebugger() = 0;

    /// Creates a banner at a position.
    virtual void CreateBanner(const std::string& adUnitId, MaxBannerPosition position) = 0;
    /// Stops a banner's automatic refresh.
    virtual void StopBannerAutoRefresh(const std::string& adUnitId) = 0;
    /// Sets a banner's background colour ("#RRGGBBAA").
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, const std::string& color) = 0;
    /// Loads, shows or hides a banner.
    virtual void LoadBanner(const std::string& adUnitId) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    /// Creates, shows or hides an MREC (centred).
    virtual void CreateMRec(const std::string& adUnitId) = 0;
    virtual void ShowMRec(const std::string& adUnitId) = 0;
    virtual void HideMRec(const std::string& adUnitId) = 0;
    /// Loads a full-screen ad.
    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    /// Whether a loaded full-screen ad can be shown.
    virtual bool IsInterstitialReady(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) = 0;
    /// Shows a full-screen ad with a placement name.
    virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement) = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) = 0;
    /// Sets a local extra parameter on an ad unit.
    virtual void SetLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                        const std::string& value) = 0;
};

}  // namespace Services
