/*
 * Declares the single-use proxy for an interstitial show, whose outcome arrives through the SDK
 * event handlers or the timeout hook.
 */
#pragma once
#include "services_kit/ads/AdsProxy.h"
#include "services_kit/ads/IAdsService.h"

#include <string>

namespace Services::Ads {

/// Shows one interstitial and reports whether it was shown and closed.
class ShowInterstitialProxy final : public AdsProxy {
public:
    // resultCallback must not be empty: the endings call it without a check, and calling an empty
    // std::function throws.
    ShowInterstitialProxy(std::shared_ptr<IAdsLoader> loader, ApplovinMaxConfig maxConfig, NavrokBaseServices services,
                          AdsEnvironment environment, std::string placementId, AdCallback resultCallback);

    void OnInterstitialAdDisplayFailedEvent(const std::string& adUnitId, const MaxSdkErrorInfo& errorInfo,
                                            const MaxSdkAdInfo& adInfo);
    void OnInterstitialAdHiddenEvent(const std::string& adUnitId, const MaxSdkAdInfo& adInfo);

protected:
    // Sets the display-failed and hidden callbacks and leaves the others unset.
    void SubscribeToAdEvents(MaxEventHandlers& handlers) override;
    void ShowAdInternal() override;
    void OnShowTimedOut() override;

private:
    AdCallback _resultCallback;
    std::string _placementId;
};

}  // namespace Services::Ads
