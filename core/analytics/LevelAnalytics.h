#pragma once

#include <chrono>
#include <string>

#include "core/analytics/GameplayEventSenders.h"
#include "core/analytics/IAnalytics.h"

namespace Game {
class Scenario;
}

namespace Lumbrix::Analytics {

/// Parameter lists of the two level events, from the hub's pool.
struct LevelAnalytics {
    /// "chapter_id", "scenario_id", "customer_id".
    static ParamList CreateLevelStartParams(const Game::Scenario& scenario);
    /// The same three, then "result" (the score) and "session_time" (whole seconds since startSessionTime).
    static ParamList CreateLevelCompleteParams(const Game::Scenario& scenario,
                                               std::chrono::system_clock::time_point startSessionTime, int score);
};

}  // namespace Lumbrix::Analytics
