#pragma once

#include "core/analytics/TutorialEvents.h"

namespace Lumbrix::Analytics {

/// The level descriptor of the current scenario.
struct LevelContextHelper {
    /// ("main", the current scenario's index, its id); ("main", 0, "none") without a current scenario.
    static Services::Analytics::LevelContext GetLevelContext();
};

/// Sends tutorial start and finish to the kit.
struct TutorialAnalyticsApi {
    /// A StartTutorialEvent of the current level.
    static void TrackStart(TutorialId id);
    /// A FinishTutorialEvent of the current level.
    static void TrackFinish(TutorialId id);
};

}  // namespace Lumbrix::Analytics
