/*
 * Polls for an ad format that is switched on yet idle and logs it as an error. The main-thread
 * loop holds the watchdog weakly between rounds, so it ends at the first wake-up after the owner
 * has let go or called Dispose. Each round puts both formats through one chain of tests against
 * the config, the loader and the service, and a format already in _reportedAds is skipped.
 */
#include "services_kit/ads/AdLoadWatchdog.h"

#include "services_kit/base/IThreadingService.h"
#include "services_kit/base/ILoggerService.h"

#include "engine/platform/Application.h"
#include "engine/routine/Wait.h"

namespace Services::Ads {

namespace {
const char* ReachabilityName(engine::NetworkReachability value) {
    switch (value) {
        case engine::NetworkReachability::NotReachable:
            return "NotReachable";
        case engine::NetworkReachability::ReachableViaCarrierDataNetwork:
            return "ReachableViaCarrierDataNetwork";
        case engine::NetworkReachability::ReachableViaLocalAreaNetwork:
            return "ReachableViaLocalAreaNetwork";
    }
    // Reached only by a value outside the three enumerators, which then reads as no connection.
    return "NotReachable";
}
}  // namespace

AdLoadWatchdog::AdLoadWatchdog(int cooldown, std::shared_ptr<IAdsService> adsService,
                               std::shared_ptr<IAdsLoader> adsLoader, ApplovinMaxConfig config,
                               NavrokBaseServices services)
    : _cooldown(cooldown),
      _adsLoader(std::move(adsLoader)),
      _adsService(std::move(adsService)),
      _config(std::move(config)),
      _services(std::move(services)) {}

void AdLoadWatchdog::StartUpdateTask(IThreadingService& threading) {
    // The object must already be owned by a shared_ptr, otherwise shared_from_this throws.
    std::weak_ptr<AdLoadWatchdog> self = shared_from_this();
    const int cooldown = _cooldown;
    threading.ExecuteOnMainThread(std::function<engine::Routine()>([self, cooldown] { return Loop(self, cooldown); }));
}

engine::Routine AdLoadWatchdog::Loop(std::weak_ptr<AdLoadWatchdog> self, int cooldown) {
    while (true) {
        // Waiting comes first, so with a cooldown of 30 the checks run about 30 s, 60 s and 90 s
        // after the start.
        co_await engine::Wait::RealSeconds(static_cast<float>(cooldown));
        // The strong reference lasts for this round only and is gone before the next wait.
        auto watchdog = self.lock();
        if (!watchdog || watchdog->_cancelled) co_return;
        // An exception leaving the coroutine would end the polling, so it is logged and the next
        // round still runs.
        try {
            watchdog->Check();
        } catch (const std::exception& e) {
            watchdog->_services.Logger->LogError(std::string("[") + LoggerOrigin + "] exception in update task ",
                                                 e.what(), std::current_exception());
        }
    }
}

void AdLoadWatchdog::Check() {
    CheckFormat(Analytics::AdType::Interstitial);
    CheckFormat(Analytics::AdType::Rewarded);
}

void AdLoadWatchdog::CheckFormat(Analytics::AdType type) {
    const bool inter = type == Analytics::AdType::Interstitial;
    if (inter ? !_config.InterEnabled() : !_config.RewardEnabled()) return;
    if (_reportedAds.count(type)) return;
    if (inter ? _adsLoader->IsLoadingInterstitial() : _adsLoader->IsLoadingRewarded()) return;
    if (inter ? _adsLoader->IsWaitingToStartLoadInterstitial() : _adsLoader->IsWaitingToStartLoadRewarded()) return;
    if (_adsLoader->Context().IsWatchingAd) return;
    if (inter ? _adsService->IsInterstitialReady() : _adsService->IsRewardedAdReady()) return;
    _services.Logger->LogError(LoggerOrigin,
                               std::string(inter ? "Interstitial" : "Rewarded") +
                                       " not ready but not loading or showing, internet status [" +
                                       ReachabilityName(engine::Application::InternetReachability()) + "]",
                               nullptr);
    // Marked after logging, so a logger that throws leaves the format open for the next round.
    _reportedAds.insert(type);
}

}  // namespace Services::Ads
