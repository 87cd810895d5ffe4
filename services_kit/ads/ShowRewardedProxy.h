#pragma once
#include "services_kit/ads/AdsProxy.h"
#include "services_kit/ads/IAdsService.h"

#include <string>

namespace Services::Ads {

/// Shows one rewarded ad, or an interstitial in its place under the rewarded-interstitial rule, and reports
/// whether it was earned.
class ShowRewardedProxy final : public AdsProxy {
public:
    /// `adsService` is the mediation-backed service itself, so its readiness ignores the interstitial limits.
    ShowRewardedProxy(std::shared_ptr<IAdsLoader> loader, IAdsService* adsService, ApplovinMaxConfig maxConfig,
                      NavrokBaseServices services, AdsEnvironment environment, std::string placementId,
                      AdCallback resultCallback);

    /// The rewarded-interstitial rule.
    bool CheckIfShowInter();
    bool IsInterRevenueBiggerThanRewarded();
    bool IsShowingInterstitial() const { return _isShowingInterstitial; }

    void OnInterstitialAdDisplayFailedEvent();
    void OnInterstitialAdHiddenEvent(const MaxSdkAdInfo& adInfo);
    void OnRewardedAdDisplayFailedEvent();
    void OnRewardedAdHiddenEvent(const MaxSdkAdInfo& adInfo);
    void OnRewardedAdReceivedRewardEvent(const MaxSdkAdInfo& adInfo);

protected:
    void SubscribeToAdEvents(MaxEventHandlers& handlers) override;
    void ShowAdInternal() override;
    void OnShowTimedOut() override;

private:
    IAdsService* _adsService;
    std::string _placementId;
    AdCallback _resultCallback;
    bool _isShowingInterstitial = false;
    bool _isRewardedSuccess = false;
};

}  // namespace Services::Ads
