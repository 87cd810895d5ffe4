/*
 * Builds the parameter lists for level events out of pooled Param objects, the completion list
 * extending the start list so that the shared ids stay identical in both.
 */
#include "core/analytics/LevelAnalytics.h"

#include "core/analytics/AppAnalytics.h"
#include "core/content/Character.h"
#include "core/content/Scenario.h"
#include "core/shell/GlobalManager.h"
#include "engine/core/Time.h"

namespace Lumbrix::Analytics {

// The list holds plain pointers to parameters taken from the pool, so it does not own them and
// should be used for one event, not kept.
ParamList LevelAnalytics::CreateLevelStartParams(const Game::Scenario& scenario) {
    return {&AppAnalytics::GetParam()->Set("chapter_id", ChapterAnalyticsHelper::ChapterId()),
            &AppAnalytics::GetParam()->Set("scenario_id", scenario.id),
            &AppAnalytics::GetParam()->Set("customer_id", ChapterAnalyticsHelper::GetCurrentCustomerId())};
}

ParamList LevelAnalytics::CreateLevelCompleteParams(const Game::Scenario& scenario,
                                                    std::chrono::system_clock::time_point startSessionTime, int score) {
    ParamList list = CreateLevelStartParams(scenario);
    // The cast drops the fraction: a session of 90.9 seconds is reported as 90.
    const auto seconds =
            std::chrono::duration_cast<std::chrono::seconds>(engine::Time::UtcNow() - startSessionTime).count();
    list.push_back(&AppAnalytics::GetParam()->Set("result", static_cast<std::int64_t>(score)));
    list.push_back(&AppAnalytics::GetParam()->Set("session_time", static_cast<std::int64_t>(seconds)));
    return list;
}

}  // namespace Lumbrix::Analytics
