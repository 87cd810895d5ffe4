/*
 * Wraps another loader and puts the ad-quality SDK's verdicts in front of its reloads. The
 * Initialize methods subscribe per format, and CreateBanner and the full-screen Load methods start
 * monitoring before passing the call on. A blocked creative comes back through Subscribe to the
 * format's handler, where HandleBlock decides between reloading and ignoring. One counter per
 * format carries the state between blocks, and the SDK's second handler sets it back to zero.
 */
#include "services_kit/ads/AdQualityAdsLoader.h"

#include "services_kit/ads/AdsService.h"
#include "services_kit/analytics/AdEvents.h"
#include "services_kit/analytics/IAnalyticsService.h"
#include "services_kit/base/IThreadingService.h"
#include "services_kit/base/ILoggerService.h"
#include "services_kit/base/IDataService.h"

#include <algorithm>

namespace Services::Ads {

namespace {
// Puts commas between the parts only: "a" and "b" give "a,b", and an empty list gives an empty
// string.
std::string Join(const std::vector<std::string>& parts) {
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) text += (i ? "," : "") + parts[i];
    return text;
}
const char* BannerPositionName(MaxBannerPosition position) {
    static const char* names[] = {"TopLeft",     "TopCenter",  "TopRight",     "Centered",   "CenterLeft",
                                  "CenterRight", "BottomLeft", "BottomCenter", "BottomRight"};
    const auto index = static_cast<size_t>(position);
    // The enum value is the index, so the table must keep the enum's order. Anything from 9
    // upwards, and a negative value turned huge by the cast, falls back to "BottomCenter".
    return index < std::size(names) ? names[index] : "BottomCenter";
}
}  // namespace

AdQualityAdsLoader::AdQualityAdsLoader(std::shared_ptr<IAdsLoader> impl, NavrokBaseServices services,
                                       ApplovinMaxConfig config, AdsEnvironment environment)
    : _impl(std::move(impl)),
      _services(std::move(services)),
      _config(std::move(config)),
      _environment(std::move(environment)) {}

// Clears the flag that the queued main-thread handlers test before they touch this object.
AdQualityAdsLoader::~AdQualityAdsLoader() { *_alive = false; }

// Gate for interstitial and rewarded ads. The data service is tested first because its config is
// read through the pointer.
bool AdQualityAdsLoader::Enabled() const {
    return _environment.AdQuality && _services.Data && _services.Data->AdConfig().adQuality.enabled;
}

void AdQualityAdsLoader::Subscribe(const std::string& format,
                                   void (AdQualityAdsLoader::*blocked)(const AdQualityIncident&),
                                   int AdQualityAdsLoader::*counter) {
    // The handlers capture this as a raw pointer, so they also carry the weak flag that tells
    // whether it still exists.
    std::weak_ptr<bool> alive = _alive;
    auto threading = _environment.Threading;
    // Without a dispatcher nothing is subscribed, so blocks cause no reload, while the wrapped
    // loader works as usual.
    if (!threading) return;
    _environment.AdQuality->SetHandlers(
            format,
            [this, alive, threading, blocked](const AdQualityIncident& data) {
                // The incident is copied into the queued call, because the reference may be gone
                // by the time it runs. The flag is tested there and not at queueing time, since
                // the loader can be destroyed in between.
                threading->ExecuteOnMainThread([this, alive, blocked, data] {
                    if (auto flag = alive.lock(); flag && *flag) (this->*blocked)(data);
                });
            },
            [this, alive, threading, counter] {
                // Resetting the counter makes the limit in HandleBlock apply to blocks in a row,
                // not to the whole session.
                threading->ExecuteOnMainThread([this, alive, counter] {
                    if (auto flag = alive.lock(); flag && *flag) this->*counter = 0;
                });
            });
}

void AdQualityAdsLoader::InitializeBanner() {
    // Banners go by their own config switch and not by Enabled(). The handlers are installed
    // before the wrapped loader starts.
    if (_environment.AdQuality && _config.BannerMonitoringEnabled())
        Subscribe("BANNER", &AdQualityAdsLoader::OnBannerBlocked, &AdQualityAdsLoader::_bannerSeqBlockCount);
    _impl->InitializeBanner();
}

void AdQualityAdsLoader::InitializeInterstitial() {
    if (Enabled())
        Subscribe("INTERSTITIAL", &AdQualityAdsLoader::OnInterstitialBlocked,
                  &AdQualityAdsLoader::_interstitialSeqBlockCount);
    _impl->InitializeInterstitial();
}

void AdQualityAdsLoader::InitializeRewarded() {
    if (Enabled())
        Subscribe("REWARDED", &AdQualityAdsLoader::OnRewardedBlocked, &AdQualityAdsLoader::_rewardedSeqBlockCount);
    _impl->InitializeRewarded();
}

void AdQualityAdsLoader::CreateBanner() {
    if (_environment.AdQuality && _config.BannerMonitoringEnabled())
        _environment.AdQuality->StartMonitoring(_config.ADUnitBanner(), "BANNER",
                                                BannerPositionName(_config.BannerPosition()));
    _impl->CreateBanner();
}

void AdQualityAdsLoader::LoadInterstitial() {
    // Monitoring starts before the load is passed on, so that the SDK already watches the ad unit
    // when the creative arrives.
    if (Enabled()) _environment.AdQuality->StartMonitoring(_config.ADUnitInterstitial(), "INTERSTITIAL", "");
    _impl->LoadInterstitial();
}

void AdQualityAdsLoader::LoadRewarded() {
    if (Enabled()) _environment.AdQuality->StartMonitoring(_config.ADUnitRewarded(), "REWARDED", "");
    _impl->LoadRewarded();
}

bool AdQualityAdsLoader::HandleBlock(const AdQualityIncident& data, int& count, int ignoreFrom, bool forceCloseStops) {
    const char* origin = AdsServiceConfig::LoggerOrigin;
    const std::string where =
            "Format: " + data.Format + " | Network: " + data.Network + " | Creative: " + data.CreativeId;
    // A force-closed full-screen ad ends here, with no event, no count and no reload. A banner
    // passes forceCloseStops as false and goes on to the counting rule.
    if (std::find(data.Reasons.begin(), data.Reasons.end(), ForceCloseReason) != data.Reasons.end()) {
        _services.Logger->LogWarning(origin, "AdQuality ad force closed | " + where);
        if (forceCloseStops) return false;
    }
    // With ignoreFrom 2, blocks at counts 0 and 1 are acted on and the third is only logged.
    // Rewarded ads pass 1, so just the first block in a row leads to a reload.
    if (count >= ignoreFrom) {
        _services.Logger->LogWarning(
                origin, "AdQuality ad block ignored | Sequential block count: " + std::to_string(count) + " | " +
                                where + " | Reason: " + Join(data.Reasons));
        return false;
    }
    _services.Logger->LogWarning(origin, "AdQuality ad blocked " + where + " | Reasons: " + Join(data.Reasons));
    _services.Analytics->TrackEvent(std::make_shared<Analytics::Events::AdLoadBlockEvent>(
            data.Network, data.Format, data.CreativeId, data.AdUnitId, Join(data.Reasons)));
    // The count is a reference to the format's own member, so the next incident sees the new
    // value.
    ++count;
    return true;
}

void AdQualityAdsLoader::OnBannerBlocked(const AdQualityIncident& data) {
    // A banner is loaded again directly, while the full-screen formats go through the wrapped
    // loader's reload request.
    if (HandleBlock(data, _bannerSeqBlockCount, 2, false)) LoadBanner();
}

void AdQualityAdsLoader::OnInterstitialBlocked(const AdQualityIncident& data) {
    if (HandleBlock(data, _interstitialSeqBlockCount, 2, true)) InvokeInterstitialReload();
}

void AdQualityAdsLoader::OnRewardedBlocked(const AdQualityIncident& data) {
    if (HandleBlock(data, _rewardedSeqBlockCount, 1, true)) InvokeRewardedReload();
}

}  // namespace Services::Ads
