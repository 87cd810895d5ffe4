/*
 * Follows the active scene and reports each change as an exit of the old scene and a start of the
 * new one. The shared state holds the name and start time of the scene being timed, which the
 * change handler needs because it ignores the old scene it is given.
 */
#include "core/analytics/SceneFlowAnalytics.h"

#include "core/analytics/AppAnalytics.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace Lumbrix::Analytics {

namespace {
struct State {
    std::string previousSceneName;
    std::chrono::system_clock::time_point startSceneTime;
    engine::SubscriptionId subscription = 0;
};
State& S() {
    static State state;
    return state;
}
}  // namespace

void SceneFlowAnalytics::Init() {
    OnSceneLoaded(engine::SceneManager::GetActiveScene());
    auto& changed = engine::SceneManager::OnActiveSceneChanged();
    // Drops the handler of an earlier Init, so a repeated call does not report each change twice.
    changed.Unsubscribe(S().subscription);
    S().subscription = changed.Subscribe([](engine::Scene*, engine::Scene* next) {
        // The exit must go first: OnSceneLoaded overwrites the name and start time it reads.
        TrackSceneExit(S().previousSceneName, S().startSceneTime);
        OnSceneLoaded(next);
    });
}

void SceneFlowAnalytics::OnSceneLoaded(const engine::Scene* scene) {
    S().startSceneTime = engine::Time::UtcNow();
    // A null scene is reported with an empty name.
    TrackSceneStart(scene ? scene->Name() : std::string());
}

void SceneFlowAnalytics::TrackSceneStart(const std::string& name) {
    S().previousSceneName = name;
    AppAnalytics::TrackEvent(SceneStartEventName, {&AppAnalytics::GetParam()->Set(SceneNameParamName, name)});
}

void SceneFlowAnalytics::TrackSceneExit(const std::string& name, std::chrono::system_clock::time_point start) {
    // The cast cuts fractions, so 59.9 seconds is sent as 59.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(engine::Time::UtcNow() - start).count();
    AppAnalytics::TrackEvent(SceneExitEventName,
                             {&AppAnalytics::GetParam()->Set(SceneNameParamName, name),
                              &AppAnalytics::GetParam()->Set(SceneTimeParamName, static_cast<std::int64_t>(seconds))});
}

}  // namespace Lumbrix::Analytics
