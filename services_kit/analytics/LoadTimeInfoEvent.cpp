#include "services_kit/analytics/LoadTimeInfoEvent.h"

#include "services_kit/core/TimeUtils.h"

namespace Services::Analytics {

LoadTimeInfoEvent::LoadTimeInfoEvent()
    : ProcessTime(TimeUtils::GetSecondsSinceProcessStarted()),
      ActivityTime(TimeUtils::GetSecondsSinceEnginePlayerActivityCreation()) {}

}  // namespace Services::Analytics
