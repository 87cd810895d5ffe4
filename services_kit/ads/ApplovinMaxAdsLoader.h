/*
 * Keeps the load state of MAX interstitial and rewarded ads: for each a loading flag, a waiting
 * flag and a failure count, moved on by the load methods, the MAX listeners and the reload
 * methods. AmazonAdsLoader wraps this class and passes on its context and reload events, so both
 * exist once for the whole chain.
 */
#pragma once
#include "services_kit/ads/AdsEnvironment.h"
#include "services_kit/ads/ApplovinMaxConfig.h"
#include "services_kit/ads/IAdsLoader.h"
#include "services_kit/base/NavrokBaseServices.h"

#include <memory>

namespace Services::Ads {

// A forward declaration is enough here, since the handlers are held by shared_ptr and created in
// the source file.
struct MaxEventHandlers;

/// Innermost loader: loads through MAX and retries failed loads with exponential back-off (2, 4, 8, 16,
/// 32 s, then 32 s until a load succeeds). Owns the shared context. Main thread only.
class ApplovinMaxAdsLoader final : public IAdsLoader {
public:
    // The sixth failure in a row and later ones wait as long as the fifth, 2^5 = 32 s.
    static constexpr int MaxBackoffExponent = 5;

    ApplovinMaxAdsLoader(NavrokBaseServices services, ApplovinMaxConfig config, AdsEnvironment environment);
    ~ApplovinMaxAdsLoader() override;

    AdsLoaderContext& Context() override { return _context; }
    // Banners and MRECs have no load state or retries here, so they need no listeners.
    void InitializeBanner() override {}
    void InitializeMrec() override {}
    void InitializeInterstitial() override;
    void InitializeRewarded() override;
    void CreateBanner() override;
    void CreateMrec() override;
    void LoadInterstitial() override;
    bool IsLoadingInterstitial() override { return _isLoadingInterstitial; }
    // True from a failed load until its reload event fires; no load is running then, but one is
    // due.
    bool IsWaitingToStartLoadInterstitial() override { return _isWaitingToStartLoadInterstitial; }
    void LoadRewarded() override;
    bool IsLoadingRewarded() override { return _isLoadingRewarded; }
    bool IsWaitingToStartLoadRewarded() override { return _isWaitingToStartLoadRewarded; }
    void InvokeInterstitialReload() override;
    void InvokeRewardedReload() override;
    void LoadBanner() override;
    engine::Event<>& OnInterstitialReloadRequired() override { return _onInterstitialReloadRequired; }
    engine::Event<>& OnRewardedReloadRequired() override { return _onRewardedReloadRequired; }

    // These setters must be called before the create or load that should carry the value.
    void SetBannerLocalExtraParameter(const std::string& adUnit, const std::string& key, const std::string& value);
    void SetMRecLocalExtraParameter(const std::string& adUnit, const std::string& key, const std::string& value);
    void SetInterstitialLocalExtraParameter(const std::string& adUnit, const std::string& key,
                                            const std::string& value);
    void SetRewardedAdLocalExtraParameter(const std::string& adUnit, const std::string& key, const std::string& value);

    /// The back-off delay after `failures` failed loads in a row (seconds).
    static float RetryDelaySeconds(int failures);

private:
    // Takes the format's own counter by reference and raises it.
    void OnAdLoadFailure(int& retryCounter, const char* actionName, void (ApplovinMaxAdsLoader::*action)());

    AdsLoaderContext _context;
    NavrokBaseServices _services;
    ApplovinMaxConfig _config;
    AdsEnvironment _environment;
    bool _isLoadingInterstitial = false, _isWaitingToStartLoadInterstitial = false;
    bool _isLoadingRewarded = false, _isWaitingToStartLoadRewarded = false;
    // Failures in a row; a loaded ad of that format sets its counter back to zero.
    int _interstitialRetryCount = 0, _rewardedRetryCount = 0;
    engine::Event<> _onInterstitialReloadRequired, _onRewardedReloadRequired;
    // Null until the Initialize method of that format has run with a relay present.
    std::shared_ptr<MaxEventHandlers> _interstitialHandlers, _rewardedHandlers;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);  // retries scheduled after destruction do nothing
};

}  // namespace Services::Ads
