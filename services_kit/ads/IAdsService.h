#pragma once
#include "services_kit/analytics/LevelContext.h"

#include <functional>
#include <string>

namespace Services::Ads {

/// Result callback of a show request: true when the advertisement was shown (and, for rewarded, earned).
/// May be empty. Refusals call it at once on the caller's thread; shown ads call it on the SDK's thread.
using AdCallback = std::function<void(bool)>;

/// The advertisement operations.
class IAdsService {
public:
    virtual ~IAdsService() = default;
    /// Shows the banner.
    virtual void ShowBanner() = 0;
    /// Hides the banner.
    virtual void HideBanner() = 0;
    /// Shows the MREC.
    virtual void ShowMrec() = 0;
    /// Hides the MREC.
    virtual void HideMrec() = 0;
    /// Requests an interstitial, subject to the rate limits.
    virtual void ShowInterstitial(const std::string& interstitialId, const Analytics::LevelContext& levelContext,
                                  AdCallback callback) = 0;
    /// Requests an interstitial without the rate limits.
    virtual void ShowInterstitialForced(const std::string& interstitialId, const Analytics::LevelContext& levelContext,
                                        AdCallback callback) = 0;
    /// Whether an interstitial is loaded.
    virtual bool IsInterstitialReady() = 0;
    /// Whether an interstitial is loaded and no rate limit applies.
    virtual bool IsInterstitialReadyForShow() = 0;
    /// Requests a rewarded advertisement (the callback comes before the level context).
    virtual void ShowRewardedAd(const std::string& rewardedAdId, AdCallback callback,
                                const Analytics::LevelContext& levelContext) = 0;
    /// Whether a rewarded advertisement can be shown.
    virtual bool IsRewardedAdReady() = 0;
    /// Whether a rewarded advertisement can be shown now.
    virtual bool IsRewardedAdReadyForShow() = 0;
};

/// An inner service that may not be usable yet.
class IDeferredReady {
public:
    virtual ~IDeferredReady() = default;
    /// True once the service can serve requests.
    virtual bool IsReady() = 0;
};

}  // namespace Services::Ads
