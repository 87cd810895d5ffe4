/*
 * Forwards MAX's ad events to analytics. Init registers one set of handlers with the relay; each
 * handler translates the MAX format through TypeOf and calls the matching public method, which
 * builds the kit event and tracks it. Init has to run before those methods, since they use the
 * services it stores. The relay is held weakly, and the destructor withdraws the handlers if it
 * still exists.
 */
#include "services_kit/ads/ApplovinMaxCallbackListener.h"

#include "services_kit/ads/AdsService.h"
#include "services_kit/ads/MaxEventRelay.h"
#include "services_kit/analytics/AdEvents.h"
#include "services_kit/analytics/IAnalyticsService.h"
#include "services_kit/base/ILoggerService.h"

#include <sstream>

namespace Services::Ads {

using Analytics::AdType;
using namespace Analytics::Events;

AdType ApplovinMaxCallbackListener::TypeOf(MaxAdFormat format) {
    switch (format) {
        case MaxAdFormat::Interstitial:
            return AdType::Interstitial;
        case MaxAdFormat::Rewarded:
            return AdType::Rewarded;
        case MaxAdFormat::Banner:
            return AdType::Banner;
        case MaxAdFormat::Mrec:
            return AdType::MRec;
    }
    // Reached only by a value outside the four cases above; without it the function would end with
    // no return value.
    return AdType::Banner;
}

// The handlers capture this, so the listener must stay at the same address while registered. Call
// it once, because the destructor removes only the set held in _handlers. With a null relay the
// handlers are built but nothing is registered.
void ApplovinMaxCallbackListener::Init(NavrokBaseServices services, const std::shared_ptr<MaxEventRelay>& relay) {
    _services = std::move(services);
    _relay = relay;
    _handlers = std::make_shared<MaxEventHandlers>();
    _handlers->RevenuePaid = [this](MaxAdFormat f, const std::string& id, const MaxSdkAdInfo& info) {
        OnAdRevenuePaidEvent(TypeOf(f), id, info);
    };
    _handlers->Loaded = [this](MaxAdFormat f, const std::string& id, const MaxSdkAdInfo& info) {
        OnAdLoadedEvent(TypeOf(f), id, info);
    };
    _handlers->LoadFailed = [this](MaxAdFormat f, const std::string& id, const MaxSdkErrorInfo& error) {
        OnAdLoadFailedEvent(TypeOf(f), id, error);
    };
    _handlers->CreativeId = [this](MaxAdFormat f, const std::string& id, const std::string& creative,
                                   const MaxSdkAdInfo&) {
        // The argument order differs from the handler's: unit id, creative id, then type. The two
        // ids are both strings, so swapping them would still compile.
        OnAdReviewCreativeIdGeneratedEvent(id, creative, TypeOf(f));
    };
    if (relay) relay->AddListener(_handlers);
}

ApplovinMaxCallbackListener::~ApplovinMaxCallbackListener() {
    // Does nothing if the relay is already gone or Init never ran. Otherwise the handlers must be
    // removed, as they would call into a destroyed listener.
    if (auto relay = _relay.lock(); relay && _handlers) relay->RemoveListener(_handlers.get());
}

void ApplovinMaxCallbackListener::OnAdRevenuePaidEvent(AdType type, const std::string& adUnitId,
                                                       const MaxSdkAdInfo& adInfo) {
    if (adInfo.Revenue <= 0) {
        std::ostringstream revenue;
        // The stream prints a zero as "0", where std::to_string would give "0.000000"; the logged
        // text depends on this.
        revenue << adInfo.Revenue;
        _services.Logger->LogWarning(AdsServiceConfig::LoggerOrigin, "Illegal revenue [" + revenue.str() + "]");
        return;
    }
    _services.Analytics->TrackEvent(std::make_shared<AdRevenuePaidEvent>(type, adUnitId, adInfo));
}

void ApplovinMaxCallbackListener::OnAdLoadedEvent(AdType type, const std::string& adUnitId,
                                                  const MaxSdkAdInfo& adInfo) {
    // The insert succeeds only for a type not seen before, so the first interstitial raises both
    // events and the second only AdLoadedEvent. The key is the ad type, so two ad units of one
    // type share a single first load.
    if (_fistLoadedAds.insert(type).second)
        _services.Analytics->TrackEvent(std::make_shared<AdFirstLoadEvent>(type, adUnitId, adInfo));
    _services.Analytics->TrackEvent(std::make_shared<AdLoadedEvent>(type, adUnitId, adInfo));
}

void ApplovinMaxCallbackListener::OnAdLoadFailedEvent(AdType type, const std::string& adUnitId,
                                                      const MaxSdkErrorInfo& errorInfo) {
    // Leaves the set of seen types alone, so a success after failures still counts as the first
    // load.
    _services.Analytics->TrackEvent(std::make_shared<AdLoadFailedEvent>(type, adUnitId, errorInfo));
}

void ApplovinMaxCallbackListener::OnAdReviewCreativeIdGeneratedEvent(const std::string& adUnitId,
                                                                     const std::string& adReviewCreativeId,
                                                                     AdType type) {
    _services.Analytics->TrackEvent(
            std::make_shared<AdReviewCreativeIdGeneratedEvent>(adUnitId, adReviewCreativeId, type));
}

}  // namespace Services::Ads
