#pragma once
#include "services_kit/analytics/LoadTimeInfoEvent.h"

#include <exception>
#include <string>

// The events the kit's own start-up, publisher client and logger send.
namespace Services::Analytics::Events {

/// The first start of the installation.
class FirstGameStartEvent final : public LoadTimeInfoEvent {
public:
    std::string ToString() const override { return "Services.Analytics.Events.FirstGameStartEvent"; }
};

/// Every start: the session serial number and whether the configuration is a local copy.
class GameStartEvent final : public LoadTimeInfoEvent {
public:
    GameStartEvent(int sessionId, bool isLocalConfig) : SessionId(sessionId), IsLocalConfig(isLocalConfig) {}
    std::string ToString() const override { return "Services.Analytics.Events.GameStartEvent"; }
    int SessionId;
    bool IsLocalConfig;
};

/// A subsystem finished loading; the finish times are taken at creation unless given.
class SubsystemLoadEvent final : public LoadTimeInfoEvent {
public:
    SubsystemLoadEvent(std::string name, std::string version, float startProcessTime)
        : SubsystemName(std::move(name)), SubsystemVersion(std::move(version)), StartProcessTime(startProcessTime) {}
    SubsystemLoadEvent(std::string name, std::string version, float startProcessTime, float finishProcessTime,
                       float finishActivityTime)
        : LoadTimeInfoEvent(finishProcessTime, finishActivityTime),
          SubsystemName(std::move(name)),
          SubsystemVersion(std::move(version)),
          StartProcessTime(startProcessTime) {}
    std::string ToString() const override { return "Services.Analytics.Events.SubsystemLoadEvent"; }
    std::string SubsystemName;
    std::string SubsystemVersion;
    float StartProcessTime;  ///< seconds since the process started
};

/// The configuration version changed since the last start.
class AppConfigUpdateEvent final : public IAnalyticsEvent {
public:
    explicit AppConfigUpdateEvent(std::string previousVersion) : PreviousVersion(std::move(previousVersion)) {}
    std::string ToString() const override { return "Services.Analytics.Events.AppConfigUpdateEvent"; }
    std::string PreviousVersion;
};

/// An error logged by the kit after start-up; either part may be empty.
class NavrokExceptionEvent final : public IAnalyticsEvent {
public:
    NavrokExceptionEvent(std::exception_ptr cause, std::string message) : Cause(cause), Message(std::move(message)) {}
    std::string ToString() const override { return "Services.Analytics.Events.NavrokExceptionEvent"; }
    std::exception_ptr Cause;
    std::string Message;
};

/// One phase of the engine's start-up.
class EngineLoadEvent final : public LoadTimeInfoEvent {
public:
    EngineLoadEvent(std::string phase, float processTime, float activityTime, double engineTime)
        : LoadTimeInfoEvent(processTime, activityTime), Phase(std::move(phase)), EngineTime(engineTime) {}
    NAVROK_EVENT_NAME(EngineLoadEvent)
    std::string Phase;
    double EngineTime;
};

/// A Firebase failure (no sender in this system).
class FirebaseExceptionEvent final : public LoadTimeInfoEvent {
public:
    explicit FirebaseExceptionEvent(std::string message) : Message(std::move(message)) {}
    NAVROK_EVENT_NAME(FirebaseExceptionEvent)
    std::string Message;
};

/// A cost-per-action goal was reached: an Adjust event of this token.
class CpaAnalyticsEvent final : public IAnalyticsEvent {
public:
    explicit CpaAnalyticsEvent(std::string eventKey) : EventKey(std::move(eventKey)) {}
    NAVROK_EVENT_NAME(CpaAnalyticsEvent)
    std::string EventKey;
};

}  // namespace Services::Analytics::Events
