#pragma once
#include <string>

/// The text form of a kit event: its type's full name in the kit's event namespace.
#define NAVROK_EVENT_NAME(Type) \
    std::string ToString() const override { return "Services.Analytics.Events." #Type; }

namespace Services::Analytics {

class FirebaseEventBuilder;

/// Marker base of every typed analytics event.
class IAnalyticsEvent {
public:
    /// Adds parameters to an event's Firebase report; passed with an event by its sender.
    class IExtender {
    public:
        virtual ~IExtender() = default;
        /// Returns the builder to continue with.
        virtual FirebaseEventBuilder& Extend(FirebaseEventBuilder& builder) = 0;
    };
    virtual ~IAnalyticsEvent() = default;
    /// The event's text form: its type's full name, such as "Services.Analytics.Events.GameStartEvent".
    virtual std::string ToString() const = 0;
};

/// An event that carries start-up times for its Firebase report.
class ILoadTimeInfoEvent {
public:
    virtual ~ILoadTimeInfoEvent() = default;
    /// Adds the event's time parameters; returns the builder to continue with.
    virtual FirebaseEventBuilder& AddLoadTimeInfo(FirebaseEventBuilder& builder) const = 0;
};

}  // namespace Services::Analytics
