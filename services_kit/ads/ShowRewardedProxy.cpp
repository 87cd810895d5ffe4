/*
 * Runs one rewarded show, which may be served by an interstitial instead. ShowAdInternal makes
 * that choice once and stores it in _isShowingInterstitial, which the later handlers use to tell
 * whether an interstitial event belongs to this show. For a real rewarded ad the reward event sets
 * a flag and the close reports it; for a replacement the close alone counts as success. The
 * endings go through Finish and reload the format that was used.
 */
#include "services_kit/ads/ShowRewardedProxy.h"

#include "services_kit/ads/AdsService.h"
#include "services_kit/ads/MaxEventRelay.h"
#include "services_kit/analytics/AdEvents.h"
#include "services_kit/analytics/IAnalyticsService.h"
#include "services_kit/base/ILoggerService.h"

#include <algorithm>

namespace Services::Ads {

using Analytics::AdType;
using namespace Analytics::Events;

// adsService is a plain pointer that is not owned here, so it must outlive the proxy.
// resultCallback is called without a check and must not be empty.
ShowRewardedProxy::ShowRewardedProxy(std::shared_ptr<IAdsLoader> loader, IAdsService* adsService,
                                     ApplovinMaxConfig maxConfig, NavrokBaseServices services,
                                     AdsEnvironment environment, std::string placementId, AdCallback resultCallback)
    : AdsProxy(std::move(loader), std::move(maxConfig), std::move(services), std::move(environment)),
      _adsService(adsService),
      _placementId(std::move(placementId)),
      _resultCallback(std::move(resultCallback)) {}

// Both formats are handled because either may be on screen. The reward event carries no format, so
// it is passed on unfiltered.
void ShowRewardedProxy::SubscribeToAdEvents(MaxEventHandlers& handlers) {
    handlers.DisplayFailed = [this](MaxAdFormat format, const std::string&, const MaxSdkErrorInfo&,
                                    const MaxSdkAdInfo&) {
        if (format == MaxAdFormat::Interstitial) OnInterstitialAdDisplayFailedEvent();
        if (format == MaxAdFormat::Rewarded) OnRewardedAdDisplayFailedEvent();
    };
    handlers.Hidden = [this](MaxAdFormat format, const std::string&, const MaxSdkAdInfo& info) {
        if (format == MaxAdFormat::Interstitial) OnInterstitialAdHiddenEvent(info);
        if (format == MaxAdFormat::Rewarded) OnRewardedAdHiddenEvent(info);
    };
    handlers.Reward = [this](const std::string&, const MaxSdkAdInfo& info) { OnRewardedAdReceivedRewardEvent(info); };
}

// True when the loaded interstitial pays strictly more than the loaded rewarded ad: 0.02 against
// 0.01 wins, equal revenues do not. Missing info on either side, or an interstitial from an
// ignored network, gives false.
bool ShowRewardedProxy::IsInterRevenueBiggerThanRewarded() {
    const auto& context = AdsLoader->Context();
    if (!context.LoadedInterAdInfo) return false;
    const auto ignored = MaxConfig.RewardedInterstitialIgnoredNetworks();
    if (std::find(ignored.begin(), ignored.end(), context.LoadedInterAdInfo->NetworkName) != ignored.end())
        return false;
    if (!context.LoadedRewardedAdInfo) return false;
    return context.LoadedInterAdInfo->Revenue > context.LoadedRewardedAdInfo->Revenue;
}

// Decides on the replacement and tracks its reason, so it has a side effect and should run once
// per show. An interstitial that is ready replaces a rewarded ad that is not loaded, whatever its
// revenue or network; the ignored networks matter just for the revenue comparison.
bool ShowRewardedProxy::CheckIfShowInter() {
    if (!MaxConfig.RewardedInterstitialEnabled()) return false;
    const auto& context = AdsLoader->Context();
    const bool interReady = _adsService->IsInterstitialReadyForShow();
    const std::string interNetwork = context.LoadedInterAdInfo ? context.LoadedInterAdInfo->NetworkName : "";
    const double interRevenue = context.LoadedInterAdInfo ? context.LoadedInterAdInfo->Revenue : 0.0;
    if (interReady && !_adsService->IsRewardedAdReady()) {
        // There is no rewarded ad to compare with, hence no network name and a revenue of 0.
        Services.Analytics->TrackEvent(std::make_shared<AdRewardedReplaceEvent>("reward_not_loaded", interNetwork,
                                                                                interRevenue, std::nullopt, 0.0));
        return true;
    }
    // Both infos can be dereferenced in this branch, because the comparison returns true only when
    // both are present.
    if (interReady && IsInterRevenueBiggerThanRewarded()) {
        Services.Analytics->TrackEvent(std::make_shared<AdRewardedReplaceEvent>(
                "inter_gt_cpm", interNetwork, interRevenue, context.LoadedRewardedAdInfo->NetworkName,
                context.LoadedRewardedAdInfo->Revenue));
        return true;
    }
    return false;
}

void ShowRewardedProxy::ShowAdInternal() {
    // Stored before the SDK is called, so that an event raised during the call already finds the
    // right choice.
    _isShowingInterstitial = CheckIfShowInter();
    if (_isShowingInterstitial)
        Environment.Max->ShowInterstitial(MaxConfig.ADUnitInterstitial(), _placementId);
    else
        Environment.Max->ShowRewardedAd(MaxConfig.ADUnitRewarded(), _placementId);
}

void ShowRewardedProxy::OnInterstitialAdDisplayFailedEvent() {
    // Without a replacement, an interstitial event belongs to some other show and must not end
    // this one.
    if (!_isShowingInterstitial) return;
    Finish([this] {
        _resultCallback(false);
        AdsLoader->Context().LoadedInterAdInfo.reset();
        AdsLoader->InvokeInterstitialReload();
    });
}

// Closing the replacement earns the reward: the result is true without a reward event, and the ad
// is tracked as Rewarded because that is what the caller asked for.
void ShowRewardedProxy::OnInterstitialAdHiddenEvent(const MaxSdkAdInfo& adInfo) {
    if (!_isShowingInterstitial) return;
    Finish([this, &adInfo] {
        Services.Analytics->TrackEvent(std::make_shared<AdShownEvent>(AdType::Rewarded, _placementId, true, adInfo));
        _resultCallback(true);
        AdsLoader->Context().LoadedInterAdInfo.reset();
        AdsLoader->InvokeInterstitialReload();
    });
}

void ShowRewardedProxy::OnRewardedAdDisplayFailedEvent() {
    Finish([this] {
        _resultCallback(false);
        AdsLoader->Context().LoadedRewardedAdInfo.reset();
        AdsLoader->InvokeRewardedReload();
    });
}

// The result is what the reward event left behind: an ad closed early, with no reward before it,
// is tracked and reported as false.
void ShowRewardedProxy::OnRewardedAdHiddenEvent(const MaxSdkAdInfo& adInfo) {
    if (_isShowingInterstitial) return;
    Finish([this, &adInfo] {
        Services.Analytics->TrackEvent(
                std::make_shared<AdShownEvent>(AdType::Rewarded, _placementId, _isRewardedSuccess, adInfo));
        _resultCallback(_isRewardedSuccess);
        // Cleared before the reload so that a later revenue comparison does not use the ad just
        // shown.
        AdsLoader->Context().LoadedRewardedAdInfo.reset();
        AdsLoader->InvokeRewardedReload();
    });
}

// Records the reward but does not end the show; the caller is answered on close. A reward that
// comes after completion is ignored, since the result has already been given.
void ShowRewardedProxy::OnRewardedAdReceivedRewardEvent(const MaxSdkAdInfo& adInfo) {
    if (IsComplete()) return;
    Services.Analytics->TrackEvent(std::make_shared<AdRewardCompleteEvent>(AdType::Rewarded, _placementId, adInfo));
    _isRewardedSuccess = true;
}

void ShowRewardedProxy::OnShowTimedOut() {
    Finish([this] {
        Services.Logger->LogWarning(AdsServiceConfig::LoggerOrigin, "Rewarded show timed out [" + _placementId + "]");
        _resultCallback(false);
        // Drops and reloads the format that was on screen and leaves the other one's loaded ad
        // untouched.
        if (_isShowingInterstitial) {
            AdsLoader->Context().LoadedInterAdInfo.reset();
            AdsLoader->InvokeInterstitialReload();
        } else {
            AdsLoader->Context().LoadedRewardedAdInfo.reset();
            AdsLoader->InvokeRewardedReload();
        }
    });
}

}  // namespace Services::Ads
