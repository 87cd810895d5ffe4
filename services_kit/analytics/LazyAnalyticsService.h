#pragma once
#include "services_kit/analytics/IAnalyticsService.h"

#include <mutex>

namespace Services::Analytics {

/// `Navrok.Analytics`: forwards to a buffer until the real service is installed, then to that service.
class LazyAnalyticsService final : public IAnalyticsService {
public:
    /// Starts over an empty buffer.
    LazyAnalyticsService();

    std::string AdjustAdId() const override;
    void RegisterEventHandler(std::shared_ptr<IAnalyticsEventHandler> eventHandler) override;
    using IAnalyticsService::TrackEvent;
    void TrackEvent(std::type_index type, std::shared_ptr<const IAnalyticsEvent> e,
                    std::shared_ptr<IAnalyticsEvent::IExtender> eventExtender) override;

    /// Installs the real service: replays the buffered handlers, then the buffered events, in order.
    /// A handler refused by the real service propagates; the buffer is dropped in every case.
    void Initialize(std::shared_ptr<IAnalyticsService> analyticsService);
    /// Lets go of the real service, which goes back to buffering; the kit calls it as it goes away, because the
    /// real service holds the kit's services and this facade among them.
    void Release();
    /// The current implementation.
    std::shared_ptr<IAnalyticsService> Impl() const;

private:
    // Events may come from SDK threads while the kit installs the real service on the main thread.
    mutable std::recursive_mutex _mutex;
    std::shared_ptr<IAnalyticsService> _impl;
};

}  // namespace Services::Analytics
