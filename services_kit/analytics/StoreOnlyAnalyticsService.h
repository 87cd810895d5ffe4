#pragma once
#include "services_kit/analytics/IAnalyticsService.h"

#include <vector>

namespace Services::Analytics {

/// The buffer in front of the real service: records handlers and events for a later replay.
class StoreOnlyAnalyticsService final : public IAnalyticsService {
public:
    /// One tracked event with the type argument it was tracked with.
    struct StoredEvent {
        std::type_index type;
        std::shared_ptr<const IAnalyticsEvent> event;
        std::shared_ptr<IAnalyticsEvent::IExtender> extender;
    };

    std::string AdjustAdId() const override { return ""; }
    void RegisterEventHandler(std::shared_ptr<IAnalyticsEventHandler> eventHandler) override {
        EventHandlers.push_back(std::move(eventHandler));
    }
    using IAnalyticsService::TrackEvent;
    void TrackEvent(std::type_index type, std::shared_ptr<const IAnalyticsEvent> e,
                    std::shared_ptr<IAnalyticsEvent::IExtender> eventExtender) override {
        Events.push_back({type, std::move(e), std::move(eventExtender)});
    }

    std::vector<std::shared_ptr<IAnalyticsEventHandler>> EventHandlers;  ///< in registration order
    std::vector<StoredEvent> Events;                                     ///< in tracking order
};

}  // namespace Services::Analytics
