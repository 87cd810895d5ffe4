/*
 * Turns a tutorial event into a Firebase event and a debug log line. The base class does both
 * reports, and the two concrete handlers differ only in the event type and names they pass to its
 * constructor. Neither report changes the handler, so one instance can serve many events.
 */
#include "core/analytics/TutorialEventHandler.h"

#include "core/analytics/TutorialEvents.h"
#include "engine/io/Log.h"
#include "services_kit/analytics/AnalyticsContext.h"
#include "services_kit/analytics/FirebaseEventBuilder.h"

namespace Lumbrix::Analytics {

void TutorialEventHandler::TrackFirebaseEvent(const Services::Analytics::IAnalyticsEvent& e,
                                              const Services::Analytics::Models::AnalyticsContext& context,
                                              Services::Analytics::IAnalyticsEvent::IExtender* extender) {
    // The cast is unchecked: the event must derive from BaseTutorialEvent, as do both types the
    // handlers below declare.
    const auto& tutorial = static_cast<const BaseTutorialEvent&>(e);
    Services::Analytics::FirebaseEventBuilder::Handle(_firebaseName, extender)
            .WithGameContext(context.GameContext)
            .WithSessionContext(context.SessionContext)
            .WithLevelContext(tutorial.LevelContext)
            .AddParameter("tutorial_id", tutorial.TutorialId)
            .LogEvent();
}

void TutorialEventHandler::TrackDebugEvent(const Services::Analytics::IAnalyticsEvent& e,
                                           const Services::Analytics::Models::AnalyticsContext&) {
    // A finish event's line begins "FinishTutorialEvent Level:LevelContext: ", because ToString()
    // puts its own label first.
    engine::Log::Info(_eventName + " Level:" + e.ToString());
}

StartTutorialEventHandler::StartTutorialEventHandler()
    : TutorialEventHandler(typeid(StartTutorialEvent), "start_tutorial", "StartTutorialEventHandler",
                           "StartTutorialEvent") {}

FinishTutorialEventHandler::FinishTutorialEventHandler()
    : TutorialEventHandler(typeid(FinishTutorialEvent), "finish_tutorial", "FinishTutorialEventHandler",
                           "FinishTutorialEvent") {}

}  // namespace Lumbrix::Analytics
