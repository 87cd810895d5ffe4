#pragma once

#include <string>
#include <typeindex>

#include "services_kit/analytics/IAnalyticsService.h"

namespace Lumbrix::Analytics {

/// The kit handler of one of the game's tutorial events: a Firebase event and, on debug devices, a log line.
/// It has no publisher-client or Adjust report, so tutorials reach nothing else.
class TutorialEventHandler : public Services::Analytics::IAnalyticsEventHandler,
                             public Services::Analytics::IFirebaseEventHandler,
                             public Services::Analytics::IDebugEventHandler {
public:
    std::type_index EventType() const override { return _eventType; }
    std::string Name() const override { return _handlerName; }
    /// The Firebase event: game context, session context, the event's level context, then "tutorial_id".
    void TrackFirebaseEvent(const Services::Analytics::IAnalyticsEvent& e,
                            const Services::Analytics::Models::AnalyticsContext& context,
                            Services::Analytics::IAnalyticsEvent::IExtender* extender) override;
    /// "<event class> Level:<event text>".
    void TrackDebugEvent(const Services::Analytics::IAnalyticsEvent& e,
                         const Services::Analytics::Models::AnalyticsContext& context) override;

protected:
    TutorialEventHandler(std::type_index eventType, std::string firebaseName, std::string handlerName,
                         std::string eventName)
        : _eventType(eventType),
          _firebaseName(std::move(firebaseName)),
          _handlerName(std::move(handlerName)),
          _eventName(std::move(eventName)) {}

private:
    std::type_index _eventType;
    std::string _firebaseName;
    std::string _handlerName;
    std::string _eventName;
};

/// "start_tutorial" for `StartTutorialEvent`.
class StartTutorialEventHandler final : public TutorialEventHandler {
public:
    StartTutorialEventHandler();
};

/// "finish_tutorial" for `FinishTutorialEvent`.
class FinishTutorialEventHandler final : public TutorialEventHandler {
public:
    FinishTutorialEventHandler();
};

}  // namespace Lumbrix::Analytics
