#pragma once
#include "services_kit/ads/IAdsService.h"
#include "services_kit/base/NavrokBaseServices.h"

#include <atomic>
#include <functional>
#include <memory>

namespace Services::Ads {

/// Outermost link of the chain: no interstitial in the first seconds after start, nor shortly after
/// another interstitial or a watched rewarded ad. Everything else passes through unchanged.
class RateLimitedAdsService : public IAdsService, public IDeferredReady {
public:
    /// Real seconds since the application started, unaffected by time scale.
    using Clock = std::function<float()>;

    /// Wraps `impl`; reads the limits from the data service at every check. An empty clock uses the engine's.
    RateLimitedAdsService(std::shared_ptr<IAdsService> impl, NavrokBaseServices services, Clock clock = {});

    /// False while a limit applies (and logs which), else the inner readiness.
    bool CanShowInterstitial();

    void ShowBanner() override;
    void HideBanner() override;
    void ShowMrec() override;
    void HideMrec() override;
    void ShowInterstitial(const std::string& interstitialId, const Analytics::LevelContext& levelContext,
                          AdCallback callback) override;
    void ShowInterstitialForced(const std::string& interstitialId, const Analytics::LevelContext& levelContext,
                                AdCallback callback) override;
    bool IsInterstitialReady() override;
    bool IsInterstitialReadyForShow() override;
    void ShowRewardedAd(const std::string& rewardedAdId, AdCallback callback,
                        const Analytics::LevelContext& levelContext) override;
    bool IsRewardedAdReady() override;
    bool IsRewardedAdReadyForShow() override;
    bool IsReady() override;

    /// Clock reading at the last interstitial that reported true (seconds).
    float LastInterstitialPerformedAt() const { return _lastInterstitialPerformedAt; }
    void SetLastInterstitialPerformedAt(float value) { _lastInterstitialPerformedAt = value; }
    /// Clock reading at the last rewarded ad that reported true (seconds).
    float LastRewardedPerformedAt() const { return _lastRewardedPerformedAt; }
    void SetLastRewardedPerformedAt(float value) { _lastRewardedPerformedAt = value; }

private:
    AdCallback Stamp(std::atomic<float>& stamp, AdCallback callback);

    std::shared_ptr<IAdsService> _impl;
    NavrokBaseServices _services;
    Clock _clock;
    // Written on the SDK's delivery thread when an ad closes, read on the main thread.
    std::atomic<float> _lastInterstitialPerformedAt{0.0f};
    std::atomic<float> _lastRewardedPerformedAt{0.0f};
};

}  // namespace Services::Ads
