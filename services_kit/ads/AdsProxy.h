#pragma once
#include "services_kit/ads/AdsEnvironment.h"
#include "services_kit/ads/ApplovinMaxConfig.h"
#include "services_kit/ads/IAdsLoader.h"
#include "services_kit/base/NavrokBaseServices.h"

#include "engine/events/Event.h"

#include <memory>

namespace Services::Ads {

struct MaxEventHandlers;

/// One shown full-screen ad: subscribes to the SDK's events of its kind, marks the context as watching,
/// shows, and turns the first terminal event into one result. If the SDK never reports the end of the
/// show, the proxy answers false after ShowTimeoutSeconds, so a caller waiting on it always hears back.
/// Main thread only (the events come through the kit's relay).
class AdsProxy : public std::enable_shared_from_this<AdsProxy> {
public:
    /// Real seconds a show may last before the proxy gives up on its end event.
    static constexpr float ShowTimeoutSeconds = 120.0f;

    AdsProxy(std::shared_ptr<IAdsLoader> adsLoader, ApplovinMaxConfig maxConfig, NavrokBaseServices services,
             AdsEnvironment environment);
    virtual ~AdsProxy();
    AdsProxy(const AdsProxy&) = delete;
    AdsProxy& operator=(const AdsProxy&) = delete;

    /// Subscribes, marks the context as watching, shows, and arms the time-out.
    void Run();
    /// Unsubscribes and clears the watching mark.
    virtual void Dispose();
    /// Raised once, when the result has been reported.
    engine::Event<>& AdComplete() { return _adComplete; }
    /// True once the result has been reported.
    bool IsComplete() const { return _complete; }

protected:
    virtual void SubscribeToAdEvents(MaxEventHandlers& handlers) = 0;
    virtual void ShowAdInternal() = 0;
    /// The show did not end in time: report false and reload the kind shown.
    virtual void OnShowTimedOut() = 0;
    /// Reports the end: runs `finish` (result, context, reload) once, then raises AdComplete.
    void Finish(const std::function<void()>& finish);

    std::shared_ptr<IAdsLoader> AdsLoader;
    ApplovinMaxConfig MaxConfig;
    NavrokBaseServices Services;
    AdsEnvironment Environment;

private:
    std::shared_ptr<MaxEventHandlers> _handlers;
    engine::Event<> _adComplete;
    bool _complete = false;
    bool _disposed = false;
};

}  // namespace Services::Ads
