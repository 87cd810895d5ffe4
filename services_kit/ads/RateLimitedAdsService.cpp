/*
 * Puts time limits in front of an inner ads service. An interstitial request first passes
 * CanShowInterstitial, which compares one clock reading with the application start and with two
 * stamps. Shows that go down carry a callback wrapped by Stamp, which records the time of a
 * successful result and so feeds the next check. Rewarded and forced shows skip the check but
 * still leave their stamp.
 */
#include "services_kit/ads/RateLimitedAdsService.h"

#include "services_kit/ads/AdsService.h"
#include "services_kit/base/KitClock.h"
#include "services_kit/base/ILoggerService.h"
#include "services_kit/base/IDataService.h"

#include <cstdio>

namespace Services::Ads {
namespace {
// Rounds to two decimals, so a logged value can look as if it had reached the limit: 29.999 prints
// as 30.00. The buffer holds even the largest float in this format.
std::string F2(float value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}
}  // namespace

RateLimitedAdsService::RateLimitedAdsService(std::shared_ptr<IAdsService> impl, NavrokBaseServices services,
                                             Clock clock)
    : _impl(std::move(impl)), _services(std::move(services)), _clock(std::move(clock)) {
    if (!_clock) _clock = [] { return KitClock::RealtimeSinceStartup(); };
}

// Checks the limits in a fixed order and logs the first one that applies. The comparisons are
// strict, so a wait equal to the limit is long enough: with a limit of 30, 29.99 is refused and
// 30.0 goes on.
bool RateLimitedAdsService::CanShowInterstitial() {
    const float now = _clock();
    // Read afresh here, so changed limits count from the next check; without a data service the
    // defaults of AdConfig apply.
    const AdConfig config = _services.Data ? _services.Data->AdConfig() : AdConfig{};
    auto log = [&](const std::string& message) {
        if (_services.Logger) _services.Logger->Log(AdsServiceConfig::LoggerOrigin, message);
    };
    if (now < static_cast<float>(config.skipAfterAppStart)) {
        log("Interstitial rate-limited | skipAfterAppStart: " + std::to_string(config.skipAfterAppStart) +
            " | Seconds since start: " + F2(now));
        return false;
    }
    // Copied once so that the comparison and the log line agree even if the SDK thread writes a
    // new stamp in between. The stamp starts at 0, so before the first interstitial this limit
    // counts from application start.
    const float lastInter = _lastInterstitialPerformedAt;
    float d = now - lastInter;
    if (d < static_cast<float>(config.skipAfterAnyInterstitial)) {
        log("Interstitial rate-limited | skipAfterAnyInterstitial: " + std::to_string(config.skipAfterAnyInterstitial) +
            " | Seconds since inter: " + F2(d) + " | Seconds since start: " + F2(now) +
            " | Last inter at: " + F2(lastInter));
        return false;
    }
    const float lastRewarded = _lastRewardedPerformedAt;
    d = now - lastRewarded;
    if (d < static_cast<float>(config.skipAfterAnyRewarded)) {
        log("Interstitial rate-limited | skipAfterAnyRewarded: " + std::to_string(config.skipAfterAnyRewarded) +
            " | Seconds since reward: " + F2(d) + " | Seconds since start: " + F2(now) +
            " | Last rewarded at: " + F2(lastRewarded));
        return false;
    }
    // Asked last, so a refusal because nothing is loaded leaves no rate-limit line.
    return _impl->IsInterstitialReady();
}

// The stamp is written before the caller's callback runs, so a callback that asks for another
// interstitial already meets the new limit. The closure refers to this object and its member,
// which must still exist when the answer arrives. An empty callback is allowed.
AdCallback RateLimitedAdsService::Stamp(std::atomic<float>& stamp, AdCallback callback) {
    return [this, &stamp, callback = std::move(callback)](bool success) {
        if (success) stamp = _clock();
        if (callback) callback(success);
    };
}

void RateLimitedAdsService::ShowInterstitial(const std::string& id, const Analytics::LevelContext& level,
                                             AdCallback callback) {
    if (!CanShowInterstitial()) {
        if (callback) callback(false);
        return;
    }
    _impl->ShowInterstitial(id, level, Stamp(_lastInterstitialPerformedAt, std::move(callback)));
}

// Goes down as a plain ShowInterstitial, since the check to be skipped is the one in this class. A
// success still delays the next ordinary interstitial.
void RateLimitedAdsService::ShowInterstitialForced(const std::string& id, const Analytics::LevelContext& level,
                                                   AdCallback callback) {
    _impl->ShowInterstitial(id, level, Stamp(_lastInterstitialPerformedAt, std::move(callback)));
}

void RateLimitedAdsService::ShowRewardedAd(const std::string& id, AdCallback callback,
                                           const Analytics::LevelContext& level) {
    _impl->ShowRewardedAd(id, Stamp(_lastRewardedPerformedAt, std::move(callback)), level);
}

// Readiness comes first, so polling with nothing loaded does not write rate-limit lines.
bool RateLimitedAdsService::IsInterstitialReadyForShow() { return IsInterstitialReady() && CanShowInterstitial(); }

void RateLimitedAdsService::ShowBanner() { _impl->ShowBanner(); }
void RateLimitedAdsService::HideBanner() { _impl->HideBanner(); }
void RateLimitedAdsService::ShowMrec() { _impl->ShowMrec(); }
void RateLimitedAdsService::HideMrec() { _impl->HideMrec(); }
bool RateLimitedAdsService::IsInterstitialReady() { return _impl->IsInterstitialReady(); }
bool RateLimitedAdsService::IsRewardedAdReady() { return _impl->IsRewardedAdReady(); }
bool RateLimitedAdsService::IsRewardedAdReadyForShow() { return _impl->IsRewardedAdReadyForShow(); }
// The inner service is known here as IAdsService; one that does not also implement IDeferredReady
// counts as not ready.
bool RateLimitedAdsService::IsReady() {
    auto* deferred = dynamic_cast<IDeferredReady*>(_impl.get());
    return deferred && deferred->IsReady();
}

}  // namespace Services::Ads
