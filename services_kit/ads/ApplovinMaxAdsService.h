#pragma once
#include "services_kit/ads/AdsEnvironment.h"
#include "services_kit/ads/ApplovinMaxConfig.h"
#include "services_kit/ads/IAdsLoader.h"
#include "services_kit/ads/IAdsService.h"
#include "services_kit/base/NavrokBaseServices.h"

#include <memory>
#include <vector>

namespace Services::Ads {

class AdsProxy;

/// The inner service that shows advertisements through MAX: checks the slot switch and readiness, raises
/// the kit's ad events, hands the show to a proxy and reports the outcome. A show while an ad is already
/// being watched is refused. Main thread only.
class ApplovinMaxAdsService final : public IAdsService, public IDeferredReady {
public:
    ApplovinMaxAdsService(std::shared_ptr<IAdsLoader> adsLoader, NavrokBaseServices services, ApplovinMaxConfig config,
                          AdsEnvironment environment);
    ~ApplovinMaxAdsService() override;

    void ShowBanner() override;
    void HideBanner() override;
    void ShowMrec() override;
    void HideMrec() override;
    void ShowInterstitial(const std::string& placementId, const Analytics::LevelContext& levelContext,
                          AdCallback callback) override;
    void ShowInterstitialForced(const std::string& placementId, const Analytics::LevelContext& levelContext,
                                AdCallback callback) override;
    bool IsInterstitialReady() override;
    bool IsInterstitialReadyForShow() override { return IsInterstitialReady(); }
    void ShowRewardedAd(const std::string& placementId, AdCallback callback,
                        const Analytics::LevelContext& levelContext) override;
    bool IsRewardedAdReady() override;
    bool IsRewardedAdReadyForShow() override;
    bool IsReady() override { return true; }

    void OnInterstitialReloadRequired();
    void OnRewardedReloadRequired();

    /// Calls the callback when set; an exception from it is logged and goes no further.
    void SafeInvoke(const AdCallback& callback, bool result);

private:
    void Start(std::shared_ptr<AdsProxy> proxy);
    /// Refuses a show while another runs; true when refused.
    bool RefuseOverlap(const std::string& placementId, const AdCallback& callback);

    std::shared_ptr<IAdsLoader> _adsLoader;
    NavrokBaseServices _services;
    ApplovinMaxConfig _applovinMaxConfig;
    AdsEnvironment _environment;
    std::vector<std::shared_ptr<AdsProxy>> _proxies;
    engine::SubscriptionId _interstitialReload = 0, _rewardedReload = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Services::Ads
