#pragma once
#include <functional>
#include <memory>

namespace Services {
class IMaxSdk;
class IThreadingService;
}  // namespace Services

namespace Services::Ads {

class MaxEventRelay;
class IAmazonAps;
class IAdQualitySdk;
class IUserMessagingPlatform;

/// The SDKs and the main-thread bridge the advertisement chain works with.
struct AdsEnvironment {
    std::shared_ptr<IMaxSdk> Max;
    std::shared_ptr<MaxEventRelay> Relay;             ///< MAX events on the main thread
    std::shared_ptr<IThreadingService> Threading;     ///< the kit's dispatcher (a handle)
    std::shared_ptr<IAmazonAps> Amazon;               ///< may be null: no bids
    std::shared_ptr<IAdQualitySdk> AdQuality;         ///< may be null: no monitoring
    std::shared_ptr<IUserMessagingPlatform> Consent;  ///< may be null: the platform is missing
    std::function<bool()> IsDebugDevice = [] { return false; };
};

}  // namespace Services::Ads
