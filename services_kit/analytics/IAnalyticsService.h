#pragma once
#include "services_kit/analytics/IAnalyticsEvent.h"

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

namespace Services::Analytics {

/// A handler of one event type; it may also implement the debug, Firebase, publisher-client and Adjust reports.
class IAnalyticsEventHandler {
public:
    virtual ~IAnalyticsEventHandler() = default;
    /// The event type it serves: the key of the handler table.
    virtual std::type_index EventType() const = 0;
};

/// The kit's analytics entry point. TrackEvent may be called from any thread and returns at once.
class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    /// The Adjust advertising id as far as known, else "".
    virtual std::string AdjustAdId() const = 0;
    /// Registers the handler of one event type.
    virtual void RegisterEventHandler(std::shared_ptr<IAnalyticsEventHandler> eventHandler) = 0;

    /// Tracks a typed event; the handler is looked up by T, the call's type argument, not the run-time type.
    template <class T>
    void TrackEvent(std::shared_ptr<T> e, std::shared_ptr<IAnalyticsEvent::IExtender> eventExtender = nullptr) {
        static_assert(std::is_base_of_v<IAnalyticsEvent, T>, "analytics events derive from IAnalyticsEvent");
        TrackEvent(std::type_index(typeid(T)), std::shared_ptr<const IAnalyticsEvent>(std::move(e)),
                   std::move(eventExtender));
    }

    /// The type-erased form: `type` is the type argument of the typed call, kept for replays.
    virtual void TrackEvent(std::type_index type, std::shared_ptr<const IAnalyticsEvent> e,
                            std::shared_ptr<IAnalyticsEvent::IExtender> eventExtender) = 0;
};

}  // namespace Services::Analytics
