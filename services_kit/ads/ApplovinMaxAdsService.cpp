/*
 * Shows and hides MAX ads for the game and reports each full-screen show through a callback. A
 * show request passes the enabled, ready and overlap checks in turn; each refusal calls back with
 * false, and a request that passes gets a proxy, which Start keeps alive until the ad is over. The
 * service also closes the retry loop: it hears the loader's reload events and starts the next load
 * on the loader it was given, so a retry runs through the whole chain. A shared alive flag stops
 * late callbacks once the service is gone.
 */
#include "services_kit/ads/ApplovinMaxAdsService.h"

#include "services_kit/ads/AdsService.h"
#include "services_kit/ads/ShowInterstitialProxy.h"
#include "services_kit/ads/ShowRewardedProxy.h"
#include "services_kit/analytics/AdEvents.h"
#include "services_kit/analytics/IAnalyticsService.h"
#include "services_kit/base/IThreadingService.h"
#include "services_kit/base/ILoggerService.h"

#include <algorithm>

namespace Services::Ads {

using Analytics::AdType;
using namespace Analytics::Events;

namespace {
const char* Origin() { return AdsServiceConfig::LoggerOrigin; }
}  // namespace

// The loader must not be null. The tokens returned by Subscribe are kept because the destructor
// needs them to unsubscribe.
ApplovinMaxAdsService::ApplovinMaxAdsService(std::shared_ptr<IAdsLoader> adsLoader, NavrokBaseServices services,
                                             ApplovinMaxConfig config, AdsEnvironment environment)
    : _adsLoader(std::move(adsLoader)),
      _services(std::move(services)),
      _applovinMaxConfig(std::move(config)),
      _environment(std::move(environment)) {
    _interstitialReload =
            _adsLoader->OnInterstitialReloadRequired().Subscribe([this] { OnInterstitialReloadRequired(); });
    _rewardedReload = _adsLoader->OnRewardedReloadRequired().Subscribe([this] { OnRewardedReloadRequired(); });
}

// The flag goes down first, so a result that a proxy reports while being disposed no longer
// reaches the game. Unsubscribing matters because the loader is shared and may outlive this
// object, while its events hold a raw this.
ApplovinMaxAdsService::~ApplovinMaxAdsService() {
    *_alive = false;
    _adsLoader->OnInterstitialReloadRequired().Unsubscribe(_interstitialReload);
    _adsLoader->OnRewardedReloadRequired().Unsubscribe(_rewardedReload);
    // A proxy that has completed but is not yet released is still in the list, so Dispose has to
    // bear a second call.
    for (auto& proxy : _proxies) proxy->Dispose();
}

// BannerShown in the shared context also gates LoadBanner in the MAX loader, so a disabled banner
// is neither shown nor reloaded.
void ApplovinMaxAdsService::ShowBanner() {
    if (!_applovinMaxConfig.BannerEnabled()) return;
    _adsLoader->Context().BannerShown = true;
    _environment.Max->ShowBanner(_applovinMaxConfig.ADUnitBanner());
}

// Lowers the flag without asking whether banners are enabled, so hiding also works after they were
// switched off.
void ApplovinMaxAdsService::HideBanner() {
    _adsLoader->Context().BannerShown = false;
    _environment.Max->HideBanner(_applovinMaxConfig.ADUnitBanner());
}

void ApplovinMaxAdsService::ShowMrec() {
    if (!_applovinMaxConfig.MrecEnabled()) return;
    _adsLoader->Context().MrecShown = true;
    _environment.Max->ShowMRec(_applovinMaxConfig.ADUnitMrec());
}

void ApplovinMaxAdsService::HideMrec() {
    _adsLoader->Context().MrecShown = false;
    _environment.Max->HideMRec(_applovinMaxConfig.ADUnitMrec());
}

bool ApplovinMaxAdsService::IsInterstitialReady() {
    const auto unit = _applovinMaxConfig.ADUnitInterstitial();
    // An empty ad unit means not ready, and MAX is not asked about it.
    return !unit.empty() && _environment.Max->IsInterstitialReady(unit);
}

bool ApplovinMaxAdsService::IsRewardedAdReady() {
    const auto unit = _applovinMaxConfig.ADUnitRewarded();
    return !unit.empty() && _environment.Max->IsRewardedAdReady(unit);
}

// With rewarded interstitials enabled, a ready interstitial is enough for a rewarded show, even
// when no rewarded ad has loaded.
bool ApplovinMaxAdsService::IsRewardedAdReadyForShow() {
    if (_applovinMaxConfig.RewardedInterstitialEnabled() && IsInterstitialReady()) return true;
    return IsRewardedAdReady();
}

// The callback is the game's code: an empty one is skipped, and an exception from it is logged
// here so that it does not break the ad flow that called it.
void ApplovinMaxAdsService::SafeInvoke(const AdCallback& callback, bool result) {
    if (!callback) return;
    try {
        callback(result);
    } catch (...) {
        _services.Logger->LogError(Origin(), "Failure while calling the ad result callback", std::current_exception());
    }
}

// True means the show was refused and the callback has already had its false, so the caller must
// return without calling it again.
bool ApplovinMaxAdsService::RefuseOverlap(const std::string& placementId, const AdCallback& callback) {
    if (!_adsLoader->Context().IsWatchingAd) return false;
    _services.Logger->LogWarning(Origin(), "Show refused, an ad is being watched [" + placementId + "]");
    SafeInvoke(callback, false);
    return true;
}

// Takes over a proxy, runs it and lets go of it once it completes.
void ApplovinMaxAdsService::Start(std::shared_ptr<AdsProxy> proxy) {
    // The subscriber is stored in the proxy's own event. A shared_ptr in it would make the proxy
    // own itself, and it would never be freed.
    std::weak_ptr<AdsProxy> weak = proxy;
    std::weak_ptr<bool> alive = _alive;
    proxy->AdComplete().Subscribe([this, weak, alive] {
        auto done = weak.lock();
        if (!done) return;
        done->Dispose();
        // The proxy is still on the call stack: release it after this dispatch.
        auto release = [this, weak, alive] {
            // The release runs as a later task, when the service and its list may already be gone.
            if (auto flag = alive.lock(); !flag || !*flag) return;
            auto finished = weak.lock();
            std::erase(_proxies, finished);
        };
        if (_environment.Threading) _environment.Threading->ExecuteOnMainThread(release);
    });
    // The list is what keeps the proxy alive after this method returns. Storing and subscribing
    // come before Run, so a proxy that completes at once is already owned and its completion is
    // heard.
    _proxies.push_back(proxy);
    proxy->Run();
}

// The two request events go out before any check, so refused shows are counted as well.
void ApplovinMaxAdsService::ShowInterstitial(const std::string& placementId,
                                             const Analytics::LevelContext& levelContext, AdCallback callback) {
    _services.Logger->Log(Origin(), "ShowInterstitial requested [" + placementId + "]");
    _services.Analytics->TrackEvent(std::make_shared<ShowAdsLevelContextEvent>(AdType::Interstitial, levelContext));
    _services.Analytics->TrackEvent(
            std::make_shared<AdPotentialEvent>(AdType::Interstitial, placementId, levelContext));
    // Tested before readiness, so a disabled format does not show up as a no-fill.
    if (!_applovinMaxConfig.InterEnabled()) {
        _services.Logger->Log(Origin(), "Interstitial disabled [" + placementId + "]");
        SafeInvoke(callback, false);
        return;
    }
    if (!IsInterstitialReady()) {
        _services.Logger->Log(Origin(), "Interstitial not ready [" + placementId + "]");
        _services.Analytics->TrackEvent(std::make_shared<AdNoFillEvent>(AdType::Interstitial, placementId));
        SafeInvoke(callback, false);
        return;
    }
    // Comes last, so a request made during another ad with nothing loaded is reported as a no-fill
    // and not as an overlap.
    if (RefuseOverlap(placementId, callback)) return;
    _services.Logger->Log(Origin(), "ShowInterstitial ready [" + placementId + "]");
    std::weak_ptr<bool> alive = _alive;
    // The callback is wrapped: the result reaches the game only while the service lives, and
    // always through SafeInvoke.
    auto proxy = std::make_shared<ShowInterstitialProxy>(_adsLoader, _applovinMaxConfig, _services, _environment,
                                                         placementId, [this, alive, callback](bool result) {
                                                             if (auto flag = alive.lock(); flag && *flag)
                                                                 SafeInvoke(callback, result);
                                                         });
    _services.Analytics->TrackEvent(
            std::make_shared<AdStartEvent>(AdType::Interstitial, placementId, _applovinMaxConfig.ADUnitInterstitial()));
    Start(std::move(proxy));
}

// Takes the same path as ShowInterstitial, so a disabled, unready or overlapping show is refused
// here too.
void ApplovinMaxAdsService::ShowInterstitialForced(const std::string& placementId,
                                                   const Analytics::LevelContext& levelContext, AdCallback callback) {
    ShowInterstitial(placementId, levelContext, std::move(callback));
}

// Runs the same checks in the same order as ShowInterstitial, but readiness also accepts an
// interstitial when the config allows it.
void ApplovinMaxAdsService::ShowRewardedAd(const std::string& placementId, AdCallback callback,
                                           const Analytics::LevelContext& levelContext) {
    _services.Logger->Log(Origin(), "ShowRewardedAd requested [" + placementId + "]");
    _services.Analytics->TrackEvent(std::make_shared<ShowAdsLevelContextEvent>(AdType::Rewarded, levelContext));
    if (!_applovinMaxConfig.RewardEnabled()) {
        _services.Logger->Log(Origin(), "Rewarded disabled [" + placementId + "]");
        SafeInvoke(callback, false);
        return;
    }
    if (!IsRewardedAdReadyForShow()) {
        _services.Logger->Log(Origin(), "Rewarded not ready [" + placementId + "]");
        _services.Analytics->TrackEvent(std::make_shared<AdNoFillEvent>(AdType::Rewarded, placementId));
        SafeInvoke(callback, false);
        return;
    }
    if (RefuseOverlap(placementId, callback)) return;
    _services.Logger->Log(Origin(), "ShowRewardedAd ready [" + placementId + "]");
    std::weak_ptr<bool> alive = _alive;
    // The proxy also gets a raw pointer to this service, so it must not use it after the service
    // is gone; the destructor disposes the proxies for that reason.
    auto proxy = std::make_shared<ShowRewardedProxy>(_adsLoader, this, _applovinMaxConfig, _services, _environment,
                                                     placementId, [this, alive, callback](bool result) {
                                                         if (auto flag = alive.lock(); flag && *flag)
                                                             SafeInvoke(callback, result);
                                                     });
    _services.Analytics->TrackEvent(
            std::make_shared<AdStartEvent>(AdType::Rewarded, placementId, _applovinMaxConfig.ADUnitRewarded()));
    Start(std::move(proxy));
}

// Reached when a retry delay ends or another party invokes the reload. Loading through _adsLoader
// gives an Amazon bid that has not been sent yet another chance.
void ApplovinMaxAdsService::OnInterstitialReloadRequired() {
    _services.Logger->Log(Origin(), "Reloading interstitial");
    _adsLoader->LoadInterstitial();
}

void ApplovinMaxAdsService::OnRewardedReloadRequired() {
    _services.Logger->Log(Origin(), "Reloading rewarded");
    _adsLoader->LoadRewarded();
}

}  // namespace Services::Ads
