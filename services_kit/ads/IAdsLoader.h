#pragma once
#include "services_kit/base/IMaxSdk.h"

#include "engine/events/Event.h"

#include <optional>

namespace Services::Ads {

/// State shared by the loader chain, the service and the show proxies; main thread only.
struct AdsLoaderContext {
    bool BannerShown = false;  ///< the banner should be visible
    bool MrecShown = false;    ///< the MREC should be visible
    std::optional<MaxSdkAdInfo> LoadedInterAdInfo;
    std::optional<MaxSdkAdInfo> LoadedRewardedAdInfo;
    bool IsWatchingAd = false;  ///< a show proxy is running
};

/// One link of the loader chain; decorators pass on what they do not change.
class IAdsLoader {
public:
    virtual ~IAdsLoader() = default;
    virtual AdsLoaderContext& Context() = 0;
    virtual void InitializeBanner() = 0;
    virtual void InitializeMrec() = 0;
    virtual void InitializeInterstitial() = 0;
    virtual void InitializeRewarded() = 0;
    virtual void CreateBanner() = 0;
    virtual void CreateMrec() = 0;
    virtual void LoadInterstitial() = 0;
    virtual bool IsLoadingInterstitial() = 0;
    virtual bool IsWaitingToStartLoadInterstitial() = 0;
    virtual void LoadRewarded() = 0;
    virtual bool IsLoadingRewarded() = 0;
    virtual bool IsWaitingToStartLoadRewarded() = 0;
    virtual void InvokeInterstitialReload() = 0;
    virtual void InvokeRewardedReload() = 0;
    virtual void LoadBanner() = 0;
    /// Raised when an interstitial must be loaded again.
    virtual engine::Event<>& OnInterstitialReloadRequired() = 0;
    /// Raised when a rewarded ad must be loaded again.
    virtual engine::Event<>& OnRewardedReloadRequired() = 0;
};

}  // namespace Services::Ads
