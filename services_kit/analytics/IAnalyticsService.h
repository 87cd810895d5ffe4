#pragma once
#include "services_kit/analytics/IAnalyticsEvent.h"

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

namespace Services::Analytics {

namespace Models {
struct AnalyticsContext;
}

/// A handler of one event type; it may also implement the debug, Firebase, publisher-client and Adjust reports.
class IAnalyticsEventHandler {
public:
    virtual ~IAnalyticsEventHandler() = default;
    /// The event type it serves: the key of the handler table.
    virtual std::type_index EventType() const = 0;
    /// The handler's text form (its class name).
    virtual std::string Name() const { return "AnalyticsEventHandler"; }
};

/// The debug line of an event (debug devices only). The event is of the handler's EventType.
class IDebugEventHandler {
public:
    virtual ~IDebugEventHandler() = default;
    virtual void TrackDebugEvent(const IAnalyticsEvent& e, const Models::AnalyticsContext& context) = 0;
};
/// The Firebase report of an event.
class IFirebaseEventHandler {
public:
    virtual ~IFirebaseEventHandler() = default;
    virtual void TrackFirebaseEvent(const IAnalyticsEvent& e, const Models::AnalyticsContext& context,
                                    IAnalyticsEvent::IExtender* extender) = 0;
};
/// The publisher-client report of an event.
class ISkelvarEventHandler {
public:
    virtual ~ISkelvarEventHandler() = default;
    virtual void TrackSkelvarEvent(const IAnalyticsEvent& e, const Models::AnalyticsContext& context) = 0;
};
/// The Adjust report of an event.
class IAdjustEventHandler {
public:
    virtual ~IAdjustEventHandler() = default;
    virtual void TrackAdjustEvent(const IAnalyticsEvent& e, const Models::AnalyticsContext& context) = 0;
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
