/*
 * Builds tutorial start and finish events from the tutorial's name and the current scenario, then
 * passes them to AppAnalytics as typed events. The level context is read at the moment of the
 * call, so a finish must be tracked while its scenario is still the current one.
 */
#include "core/analytics/TutorialAnalyticsApi.h"

#include "core/analytics/AppAnalytics.h"
#include "core/shell/GlobalManager.h"

namespace Lumbrix::Analytics {

Services::Analytics::LevelContext LevelContextHelper::GetLevelContext() {
    const Game::GlobalManager* manager = Game::GlobalManager::Instance();
    const auto* scenario = manager ? manager->CurrentScenario().get() : nullptr;
    // Tutorials run inside a session; a call outside one still sends a well-formed context.
    if (!scenario) return {"main", 0, "none"};
    return {"main", scenario->ScenarioIndex(), scenario->id};
}

namespace {
std::string NameOf(TutorialId id) {
    const auto name = engine::EnumNames<TutorialId>::Name(id);
    // An id without an enum name falls back to its number, so the event is never left unnamed.
    return name ? std::string(*name) : std::to_string(static_cast<int>(id));
}
}  // namespace

void TutorialAnalyticsApi::TrackStart(TutorialId id) {
    AppAnalytics::TrackEvent(std::make_shared<StartTutorialEvent>(LevelContextHelper::GetLevelContext(), NameOf(id)));
}

void TutorialAnalyticsApi::TrackFinish(TutorialId id) {
    AppAnalytics::TrackEvent(std::make_shared<FinishTutorialEvent>(LevelContextHelper::GetLevelContext(), NameOf(id)));
}

}  // namespace Lumbrix::Analytics
