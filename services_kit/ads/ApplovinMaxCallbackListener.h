#pragma once
#include "services_kit/analytics/AdType.h"
#include "services_kit/base/IMaxSdk.h"
#include "services_kit/base/NavrokBaseServices.h"

#include <memory>
#include <set>

namespace Services::Ads {

class MaxEventRelay;
struct MaxEventHandlers;

/// Turns MAX's per-format load, load-failure, revenue and creative-id events into kit analytics events.
/// One per ads chain; the first load of each type is reported once for the life of the listener.
class ApplovinMaxCallbackListener final {
public:
    /// Subscribes to the relay's events.
    void Init(NavrokBaseServices services, const std::shared_ptr<MaxEventRelay>& relay);
    ~ApplovinMaxCallbackListener();

    void OnAdRevenuePaidEvent(Analytics::AdType type, const std::string& adUnitId, const MaxSdkAdInfo& adInfo);
    void OnAdLoadedEvent(Analytics::AdType type, const std::string& adUnitId, const MaxSdkAdInfo& adInfo);
    void OnAdLoadFailedEvent(Analytics::AdType type, const std::string& adUnitId, const MaxSdkErrorInfo& errorInfo);
    void OnAdReviewCreativeIdGeneratedEvent(const std::string& adUnitId, const std::string& adReviewCreativeId,
                                            Analytics::AdType type);

    /// The ad type of a MAX format.
    static Analytics::AdType TypeOf(MaxAdFormat format);

private:
    NavrokBaseServices _services;
    std::weak_ptr<MaxEventRelay> _relay;
    std::shared_ptr<MaxEventHandlers> _handlers;
    std::set<Analytics::AdType> _fistLoadedAds;
};

}  // namespace Services::Ads
