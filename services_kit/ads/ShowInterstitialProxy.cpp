/*
 * Runs one interstitial show from the SDK call to its outcome. ShowAdInternal starts the ad, and
 * then a display failure, a close or a timeout ends it through Finish. These endings answer the
 * caller with true for a close and false otherwise, then ask the loader for the next interstitial.
 */
#include "services_kit/ads/ShowInterstitialProxy.h"

#include "services_kit/ads/AdsService.h"
#include "services_kit/ads/MaxEventRelay.h"
#include "services_kit/analytics/AdEvents.h"
#include "services_kit/analytics/IAnalyticsService.h"
#include "services_kit/base/ILoggerService.h"

namespace Services::Ads {

ShowInterstitialProxy::ShowInterstitialProxy(std::shared_ptr<IAdsLoader> loader, ApplovinMaxConfig maxConfig,
                                             NavrokBaseServices services, AdsEnvironment environment,
                                             std::string placementId, AdCallback resultCallback)
    : AdsProxy(std::move(loader), std::move(maxConfig), std::move(services), std::move(environment)),
      _resultCallback(std::move(resultCallback)),
      _placementId(std::move(placementId)) {}

// The SDK reports all ad formats through the same callbacks, so other formats are filtered out
// here; otherwise the close of a rewarded ad would end this show.
void ShowInterstitialProxy::SubscribeToAdEvents(MaxEventHandlers& handlers) {
    handlers.DisplayFailed = [this](MaxAdFormat format, const std::string& id, const MaxSdkErrorInfo& error,
                                    const MaxSdkAdInfo& info) {
        if (format == MaxAdFormat::Interstitial) OnInterstitialAdDisplayFailedEvent(id, error, info);
    };
    handlers.Hidden = [this](MaxAdFormat format, const std::string& id, const MaxSdkAdInfo& info) {
        if (format == MaxAdFormat::Interstitial) OnInterstitialAdHiddenEvent(id, info);
    };
}

void ShowInterstitialProxy::ShowAdInternal() {
    Environment.Max->ShowInterstitial(MaxConfig.ADUnitInterstitial(), _placementId);
}

void ShowInterstitialProxy::OnInterstitialAdDisplayFailedEvent(const std::string&, const MaxSdkErrorInfo&,
                                                               const MaxSdkAdInfo&) {
    Finish([this] {
        _resultCallback(false);
        AdsLoader->InvokeInterstitialReload();
    });
}

void ShowInterstitialProxy::OnInterstitialAdHiddenEvent(const std::string&, const MaxSdkAdInfo& adInfo) {
    // adInfo is captured by reference, so this body must run before the handler returns.
    Finish([this, &adInfo] {
        Services.Analytics->TrackEvent(std::make_shared<Analytics::Events::AdShownEvent>(
                Analytics::AdType::Interstitial, _placementId, true, adInfo));
        _resultCallback(true);
        // The info describes an ad that is now used up. It is cleared before the reload because
        // the rewarded proxy reads it to compare revenues and would otherwise weigh a spent ad.
        AdsLoader->Context().LoadedInterAdInfo.reset();
        AdsLoader->InvokeInterstitialReload();
    });
}

// Ends a show for which neither a failure nor a close arrived in time. The ad's state is unknown
// then, so its info is dropped and a fresh one requested.
void ShowInterstitialProxy::OnShowTimedOut() {
    Finish([this] {
        Services.Logger->LogWarning(AdsServiceConfig::LoggerOrigin,
                                    "Interstitial show timed out [" + _placementId + "]");
        _resultCallback(false);
        AdsLoader->Context().LoadedInterAdInfo.reset();
        AdsLoader->InvokeInterstitialReload();
    });
}

}  // namespace Services::Ads
