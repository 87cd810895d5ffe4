#pragma once
#include "services_kit/analytics/IAnalyticsEvent.h"

namespace Services::Analytics {

/// Base of the start-up and consent events: process and activity times in seconds.
class LoadTimeInfoEvent : public IAnalyticsEvent, public ILoadTimeInfoEvent {
public:
    /// Takes both times now through TimeUtils (each 0 when the platform call fails).
    LoadTimeInfoEvent();
    /// Takes both times from the arguments.
    LoadTimeInfoEvent(float processTime, float activityTime) : ProcessTime(processTime), ActivityTime(activityTime) {}
    /// Takes the process time; the activity time stays 0.
    explicit LoadTimeInfoEvent(float processTime) : ProcessTime(processTime) {}

    /// The double parameters "process_time" and "activity_time".
    FirebaseEventBuilder& AddLoadTimeInfo(FirebaseEventBuilder& builder) const override;

    float ProcessTime = 0;   ///< seconds since the process started
    float ActivityTime = 0;  ///< seconds since the player activity was created
};

}  // namespace Services::Analytics
