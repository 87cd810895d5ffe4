#pragma once
#include "services_kit/ads/IAdsService.h"
#include "services_kit/ads/ReplaceableContainer.h"

namespace Services::Ads {

/// Log origin of the advertisement code.
struct AdsServiceConfig {
    static constexpr const char* LoggerOrigin = "AdsService";
};

/// The ads facade `Navrok.Ads`: forwards every call to its replaceable inner service, which starts as
/// the no-op service and becomes the rate-limited chain once the mediation SDK is up.
class AdsService : public IAdsService, public IDeferredReady, public IReplaceableContainer<IAdsService>::IListener {
public:
    /// Starts with a NoopAdsService.
    AdsService();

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
    /// The inner service's readiness: false while the no-op service is in place.
    bool IsReady() override;
    /// Replays the remembered banner and MREC wishes when the no-op service is replaced.
    void OnItemReplaced(const std::shared_ptr<IAdsService>& oldItem,
                        const std::shared_ptr<IAdsService>& newItem) override;

    /// Installs the real chain.
    void ReplaceService(std::shared_ptr<IAdsService> service);
    /// Puts the no-op service back; the kit calls it as it goes away, because the chain holds this facade.
    void Release();
    /// True unless the inner service is the no-op service.
    bool IsInitialized() const;
    /// The container (the game's start-up reaches the rate limiter through it).
    ReplaceableContainer<IAdsService>& Container() { return _container; }

private:
    ReplaceableContainer<IAdsService> _container;
};

}  // namespace Services::Ads
