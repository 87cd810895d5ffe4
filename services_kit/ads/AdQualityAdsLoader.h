#pragma once
#include "services_kit/ads/AdsEnvironment.h"
#include "services_kit/ads/ApplovinMaxConfig.h"
#include "services_kit/ads/IAdQualitySdk.h"
#include "services_kit/ads/IAdsLoader.h"
#include "services_kit/base/NavrokBaseServices.h"

#include <memory>

namespace Services::Ads {

/// Outermost loader: lets the ad-quality SDK watch every load and reloads once or twice when it blocks a
/// creative. The SDK's callbacks are handled on the main thread.
class AdQualityAdsLoader final : public IAdsLoader {
public:
    static constexpr const char* ForceCloseReason = "APP_EXPERIENCE_FORCE_CLOSE_AD";

    AdQualityAdsLoader(std::shared_ptr<IAdsLoader> impl, NavrokBaseServices services, ApplovinMaxConfig config,
                       AdsEnvironment environment);
    ~AdQualityAdsLoader() override;

    AdsLoaderContext& Context() override { return _impl->Context(); }
    void InitializeBanner() override;
    void InitializeMrec() override { _impl->InitializeMrec(); }
    void InitializeInterstitial() override;
    void InitializeRewarded() override;
    void CreateBanner() override;
    void CreateMrec() override { _impl->CreateMrec(); }
    void LoadInterstitial() override;
    bool IsLoadingInterstitial() override { return _impl->IsLoadingInterstitial(); }
    bool IsWaitingToStartLoadInterstitial() override { return _impl->IsWaitingToStartLoadInterstitial(); }
    void LoadRewarded() override;
    bool IsLoadingRewarded() override { return _impl->IsLoadingRewarded(); }
    bool IsWaitingToStartLoadRewarded() override { return _impl->IsWaitingToStartLoadRewarded(); }
    void InvokeInterstitialReload() override { _impl->InvokeInterstitialReload(); }
    void InvokeRewardedReload() override { _impl->InvokeRewardedReload(); }
    void LoadBanner() override { _impl->LoadBanner(); }
    engine::Event<>& OnInterstitialReloadRequired() override { return _impl->OnInterstitialReloadRequired(); }
    engine::Event<>& OnRewardedReloadRequired() override { return _impl->OnRewardedReloadRequired(); }

    void OnBannerBlocked(const AdQualityIncident& data);
    void OnInterstitialBlocked(const AdQualityIncident& data);
    void OnRewardedBlocked(const AdQualityIncident& data);

private:
    bool Enabled() const;
    /// Installs the format's handlers, marshalled to the main thread.
    void Subscribe(const std::string& format, void (AdQualityAdsLoader::*blocked)(const AdQualityIncident&),
                   int AdQualityAdsLoader::*counter);
    /// The common rule: true when the block is to be acted on (the count is then incremented).
    bool HandleBlock(const AdQualityIncident& data, int& count, int ignoreFrom, bool forceCloseStops);

    int _bannerSeqBlockCount = 0, _interstitialSeqBlockCount = 0, _rewardedSeqBlockCount = 0;
    std::shared_ptr<IAdsLoader> _impl;
    NavrokBaseServices _services;
    ApplovinMaxConfig _config;
    AdsEnvironment _environment;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Services::Ads
