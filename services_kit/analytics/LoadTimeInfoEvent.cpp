/*
 * Stamps an event with its load times and writes them out as Firebase parameters.
 */
#include "services_kit/analytics/LoadTimeInfoEvent.h"

#include "services_kit/analytics/FirebaseEventBuilder.h"
#include "services_kit/base/TimeUtils.h"

namespace Services::Analytics {

// Both clocks are read at construction, so an event buffered and replayed later still reports its
// creation times.
LoadTimeInfoEvent::LoadTimeInfoEvent()
    : ProcessTime(TimeUtils::GetSecondsSinceProcessStarted()),
      ActivityTime(TimeUtils::GetSecondsSinceEnginePlayerActivityCreation()) {}

FirebaseEventBuilder& LoadTimeInfoEvent::AddLoadTimeInfo(FirebaseEventBuilder& builder) const {
    builder.AddParameter("process_time", static_cast<double>(ProcessTime));
    return builder.AddParameter("activity_time", static_cast<double>(ActivityTime));
}

}  // namespace Services::Analytics
