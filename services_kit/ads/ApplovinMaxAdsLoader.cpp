/*
 * Starts MAX loads and turns their results into loading state, retries and shared ad info. The
 * load methods raise a flag and call MAX; the listeners registered by InitializeInterstitial and
 * InitializeRewarded lower it again. A failed load leads to OnAdLoadFailure, which schedules a
 * reload event after a delay, and a subscriber to that event has to call the load method. The
 * Initialize methods must therefore run before the first load, or nothing lowers the flag and no
 * retry follows.
 */
#include "services_kit/ads/ApplovinMaxAdsLoader.h"

#include "services_kit/ads/AdsService.h"
#include "services_kit/ads/MaxEventRelay.h"
#include "services_kit/analytics/AdEvents.h"
#include "services_kit/analytics/IAnalyticsService.h"
#include "services_kit/base/IThreadingService.h"
#include "services_kit/base/ILoggerService.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Services::Ads {

using Analytics::AdType;
using namespace Analytics::Events;

ApplovinMaxAdsLoader::ApplovinMaxAdsLoader(NavrokBaseServices services, ApplovinMaxConfig config,
                                           AdsEnvironment environment)
    : _services(std::move(services)), _config(std::move(config)), _environment(std::move(environment)) {}

// The listeners hold a raw this, so they must leave the relay before the members go. Lowering the
// flag covers the other path, retries that are already scheduled.
ApplovinMaxAdsLoader::~ApplovinMaxAdsLoader() {
    *_alive = false;
    if (_environment.Relay) {
        if (_interstitialHandlers) _environment.Relay->RemoveListener(_interstitialHandlers.get());
        if (_rewardedHandlers) _environment.Relay->RemoveListener(_rewardedHandlers.get());
    }
}

void ApplovinMaxAdsLoader::InitializeInterstitial() {
    // The handler pointer doubles as the mark that setup is done. A second listener would count
    // each failure twice and schedule two retries.
    if (_interstitialHandlers || !_environment.Relay) return;
    _interstitialHandlers = std::make_shared<MaxEventHandlers>();
    _interstitialHandlers->Loaded = [this](MaxAdFormat format, const std::string&, const MaxSdkAdInfo& info) {
        // The listener can receive events of other formats. Without this test a loaded rewarded ad
        // would reset the interstitial back-off.
        if (format != MaxAdFormat::Interstitial) return;
        _isLoadingInterstitial = false;
        _interstitialRetryCount = 0;
        _context.LoadedInterAdInfo = info;
    };
    _interstitialHandlers->LoadFailed = [this](MaxAdFormat format, const std::string&, const MaxSdkErrorInfo&) {
        if (format != MaxAdFormat::Interstitial) return;
        _isLoadingInterstitial = false;
        // Raised until InvokeInterstitialReload lowers it, so during the delay the format counts
        // as waiting and not as idle.
        _isWaitingToStartLoadInterstitial = true;
        OnAdLoadFailure(_interstitialRetryCount, "InvokeInterstitialReload",
                        &ApplovinMaxAdsLoader::InvokeInterstitialReload);
    };
    _environment.Relay->AddListener(_interstitialHandlers);
}

void ApplovinMaxAdsLoader::InitializeRewarded() {
    if (_rewardedHandlers || !_environment.Relay) return;
    _rewardedHandlers = std::make_shared<MaxEventHandlers>();
    _rewardedHandlers->Loaded = [this](MaxAdFormat format, const std::string&, const MaxSdkAdInfo& info) {
        if (format != MaxAdFormat::Rewarded) return;
        _isLoadingRewarded = false;
        _rewardedRetryCount = 0;
        _context.LoadedRewardedAdInfo = info;
    };
    // Mirrors the interstitial handler but has its own flags and counter, so failures of one
    // format do not lengthen the delay of the other.
    _rewardedHandlers->LoadFailed = [this](MaxAdFormat format, const std::string&, const MaxSdkErrorInfo&) {
        if (format != MaxAdFormat::Rewarded) return;
        _isLoadingRewarded = false;
        _isWaitingToStartLoadRewarded = true;
        OnAdLoadFailure(_rewardedRetryCount, "InvokeRewardedReload", &ApplovinMaxAdsLoader::InvokeRewardedReload);
    };
    _environment.Relay->AddListener(_rewardedHandlers);
}

void ApplovinMaxAdsLoader::CreateBanner() {
    const auto unit = _config.ADUnitBanner();
    _environment.Max->CreateBanner(unit, _config.BannerPosition());
    // With auto refresh stopped, a fresh banner has to be asked for through LoadBanner.
    if (_config.BannerMonitoringEnabled()) _environment.Max->StopBannerAutoRefresh(unit);
    _environment.Max->SetBannerBackgroundColor(unit, "#00000000");
    _services.Analytics->TrackEvent(std::make_shared<AdRequestEvent>(AdType::Banner));
}

void ApplovinMaxAdsLoader::CreateMrec() {
    _environment.Max->CreateMRec(_config.ADUnitMrec());
    _services.Analytics->TrackEvent(std::make_shared<AdRequestEvent>(AdType::MRec));
}

void ApplovinMaxAdsLoader::LoadInterstitial() {
    // Raised before the MAX call, so a result delivered during the call is not overwritten by it.
    _isLoadingInterstitial = true;
    _environment.Max->LoadInterstitial(_config.ADUnitInterstitial());
    _services.Analytics->TrackEvent(std::make_shared<AdRequestEvent>(AdType::Interstitial));
}

void ApplovinMaxAdsLoader::LoadRewarded() {
    _isLoadingRewarded = true;
    _environment.Max->LoadRewardedAd(_config.ADUnitRewarded());
    _services.Analytics->TrackEvent(std::make_shared<AdRequestEvent>(AdType::Rewarded));
}

void ApplovinMaxAdsLoader::LoadBanner() {
    // The ads service sets BannerShown when it shows or hides the banner. While hidden, neither a
    // load nor a request event goes out.
    if (!_context.BannerShown) return;
    _environment.Max->LoadBanner(_config.ADUnitBanner());
    _services.Analytics->TrackEvent(std::make_shared<AdRequestEvent>(AdType::Banner));
}

void ApplovinMaxAdsLoader::InvokeInterstitialReload() {
    // Lowered before the event, because a subscriber may start the load inside Invoke; the state
    // then moves straight from waiting to loading.
    _isWaitingToStartLoadInterstitial = false;
    _onInterstitialReloadRequired.Invoke();
}

void ApplovinMaxAdsLoader::InvokeRewardedReload() {
    _isWaitingToStartLoadRewarded = false;
    _onRewardedReloadRequired.Invoke();
}

// All four setters end in the same MAX call, so the format is told only by the ad unit passed in.
void ApplovinMaxAdsLoader::SetBannerLocalExtraParameter(const std::string& u, const std::string& k,
                                                        const std::string& v) {
    _environment.Max->SetLocalExtraParameter(u, k, v);
}
void ApplovinMaxAdsLoader::SetMRecLocalExtraParameter(const std::string& u, const std::string& k,
                                                      const std::string& v) {
    _environment.Max->SetLocalExtraParameter(u, k, v);
}
void ApplovinMaxAdsLoader::SetInterstitialLocalExtraParameter(const std::string& u, const std::string& k,
                                                              const std::string& v) {
    _environment.Max->SetLocalExtraParameter(u, k, v);
}
void ApplovinMaxAdsLoader::SetRewardedAdLocalExtraParameter(const std::string& u, const std::string& k,
                                                            const std::string& v) {
    _environment.Max->SetLocalExtraParameter(u, k, v);
}

// Three failures give 2^3 = 8 s; seven are cut to exponent 5 and give 32 s. Zero would give 1 s,
// but OnAdLoadFailure counts the failure before it asks.
float ApplovinMaxAdsLoader::RetryDelaySeconds(int failures) {
    return std::pow(2.0f, static_cast<float>(std::min(MaxBackoffExponent, failures)));
}

// Shared by both formats: the counter comes by reference so the caller's field is raised, and the
// action is the method that fires that format's reload event. The name serves only the log line.
void ApplovinMaxAdsLoader::OnAdLoadFailure(int& retryCounter, const char* actionName,
                                           void (ApplovinMaxAdsLoader::*action)()) {
    ++retryCounter;
    const float delay = RetryDelaySeconds(retryCounter);
    char line[128];
    // Bounded by the buffer size, so a longer action name would be cut off and not overrun the
    // line.
    std::snprintf(line, sizeof line, "Ad load failed. Calling %s in %.2fs", actionName, delay);
    _services.Logger->LogWarning(AdsServiceConfig::LoggerOrigin, line);
    if (!_environment.Threading) return;
    // The task holds only a weak_ptr and tests it when it runs, up to 32 s later, when the loader
    // may be gone.
    std::weak_ptr<bool> alive = _alive;
    _environment.Threading->ExecuteOnMainThread(
            [this, alive, action] {
                if (auto flag = alive.lock(); flag && *flag) (this->*action)();
            },
            delay);
}

}  // namespace Services::Ads
