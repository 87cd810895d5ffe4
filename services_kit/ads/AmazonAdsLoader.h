#pragma once
#include "services_kit/ads/AdsEnvironment.h"
#include "services_kit/ads/ApplovinMaxConfig.h"
#include "services_kit/ads/IAdsLoader.h"
#include "services_kit/ads/IAmazonAps.h"
#include "services_kit/base/NavrokBaseServices.h"

#include <memory>
#include <optional>

namespace Services::Ads {

class ApplovinMaxAdsLoader;

/// Runs one Amazon bid before the first create or load of each format and attaches the answer to the
/// format's MAX ad unit; everything else goes to the MAX loader. Bid answers are handled on the main thread.
class AmazonAdsLoader final : public IAdsLoader {
public:
    static constexpr int AmazonVideoWidth = 320, AmazonVideoHeight = 480;
    static constexpr int AmazonPhoneBannerWidth = 320, AmazonPhoneBannerHeight = 50;
    static constexpr int AmazonTabletBannerWidth = 728, AmazonTabletBannerHeight = 90;
    static constexpr const char* AmazonAdResponseKey = "amazon_ad_response";
    static constexpr const char* AmazonAdErrorKey = "amazon_ad_error";

    /// Starts APS when an app id is set.
    AmazonAdsLoader(std::shared_ptr<ApplovinMaxAdsLoader> maxLoader, NavrokBaseServices services,
                    ApplovinMaxConfig config, AdsEnvironment environment);
    ~AmazonAdsLoader() override;

    bool IsAmazonEnabled() const;
    AdsLoaderContext& Context() override;
    void InitializeBanner() override;
    void InitializeMrec() override;
    void InitializeInterstitial() override;
    void InitializeRewarded() override;
    void CreateBanner() override;
    void CreateMrec() override;
    void LoadInterstitial() override;
    bool IsLoadingInterstitial() override;
    bool IsWaitingToStartLoadInterstitial() override;
    void LoadRewarded() override;
    bool IsLoadingRewarded() override;
    bool IsWaitingToStartLoadRewarded() override;
    void InvokeInterstitialReload() override;
    void InvokeRewardedReload() override;
    void LoadBanner() override;
    engine::Event<>& OnInterstitialReloadRequired() override;
    engine::Event<>& OnRewardedReloadRequired() override;

private:
    enum class Format { Banner, Mrec, StaticInterstitial, VideoInterstitial, Rewarded };
    void InitializeAmazon();
    std::optional<ApsAdRequest> MakeRequest(ApsAdKind kind, int width, int height, const std::string& slot,
                                            const char* failure);
    /// Sends a request once; false when there is none or it was sent (the caller then goes to MAX).
    bool SendOnce(std::optional<ApsAdRequest>& request, bool& sent, Format format);
    void OnBid(Format format, const ApsBidResult& result);

    std::shared_ptr<ApplovinMaxAdsLoader> _applovinMaxAdsLoader;
    NavrokBaseServices _services;
    ApplovinMaxConfig _config;
    AdsEnvironment _environment;
    std::optional<ApsAdRequest> _bannerAdRequest, _mrecAdRequest, _interAdRequest, _rewardAdRequest;
    bool _bannerAdRequestInitialized = false, _mrecAdRequestInitialized = false;
    bool _interAdRequestInitialized = false, _rewardAdRequestInitialized = false;
    bool _interIsVideo = false;
    bool _isLoadingInterstitial = false, _isLoadingRewarded = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Services::Ads
