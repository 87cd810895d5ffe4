/*
 * Reports the life of the game scene: its start, each new customer, each session score and the
 * exit. A coroutine waits for the global manager, notes the start time and subscribes to the game
 * manager, whose state and score events drive the rest. The time stored for a new customer is what
 * the score handler measures from, so the customer has to come first.
 */
#include "core/analytics/GameSceneAnalyticsController.h"

#include "core/analytics/AppAnalytics.h"
#include "core/analytics/LevelAnalytics.h"
#include "core/analytics/TimeUtils.h"
#include "core/content/Chapter.h"
#include "core/content/Chapters.h"
#include "core/content/Scenario.h"
#include "core/shell/GlobalManager.h"
#include "engine/routine/Wait.h"

namespace Lumbrix::Analytics {

namespace {
const Game::Scenario* CurrentScenario() {
    const auto* global = Game::GlobalManager::Instance();
    return global ? global->CurrentScenario().get() : nullptr;
}
}  // namespace

// A missing chapter does not block level events; a missing scenario, a special event or creative
// mode does.
bool GameSceneAnalyticsController::AllowLevelEvents() {
    const auto* global = Game::GlobalManager::Instance();
    if (!global || !global->CurrentScenario()) return false;
    const auto& chapter = global->CurrentChapter();
    if (chapter && chapter->IsSpecialEvent()) return false;
    return !Game::GameManager::IsCreativeMode();
}

// Gives -1 without a scenario, and the scenario's own index when there is no chapter to look it up
// in.
int GameSceneAnalyticsController::GetLevelId() {
    const auto* global = Game::GlobalManager::Instance();
    if (!global || !global->CurrentScenario()) return -1;
    const auto& chapter = global->CurrentChapter();
    if (!chapter) return global->CurrentScenario()->ScenarioIndex();
    return Game::Chapters::GetLevelId(*chapter, *global->CurrentScenario());
}

void GameSceneAnalyticsController::OnStarted() { StartCoroutine(StartRoutine()); }

engine::Routine GameSceneAnalyticsController::StartRoutine() {
    while (!Game::GlobalManager::IsReady()) co_await engine::Wait::NextFrame();
    startSceneTime = TimeUtils::NowUtc();
    // Tells OnDestroyed that the start time is set and the start was reported.
    _started = true;
    GameSceneStartsAnalytics::TrackEvent();
    SubscribeToEvents();
}

void GameSceneAnalyticsController::SubscribeToEvents() {
    auto* manager = Game::GameManager::Instance();
    if (!manager) return;
    _stateSubscription = manager->OnGameStateChanged().Subscribe(
            [this](Game::GameManager::State state) { OnGameStateChanged(state); });
    // The subscription only brings later changes. If the manager is already at NewCustomer, this
    // call keeps the first customer from being missed.
    OnGameStateChanged(manager->CurrentState());
    _scoreSubscription = manager->OnSessionScoreReady().Subscribe([this](int score) { OnSessionScoreReady(score); });
}

void GameSceneAnalyticsController::OnGameStateChanged(Game::GameManager::State newState) {
    if (newState != Game::GameManager::State::NewCustomer) return;
    if (const auto* scenario = CurrentScenario()) OnNewCustomer(*scenario);
}

void GameSceneAnalyticsController::OnSessionScoreReady(int score) {
    if (const auto* scenario = CurrentScenario()) OnFinishSession(*scenario, score);
}

void GameSceneAnalyticsController::OnNewCustomer(const Game::Scenario& scenario) {
    if (AllowLevelEvents()) {
        const ParamList list = LevelAnalytics::CreateLevelStartParams(scenario);
        AppAnalytics::TrackLevelStart(GetLevelId(), ChapterAnalyticsHelper::ChapterId(), &list);
    }
    // Stored whether or not level events are allowed, because the finish event needs it in both
    // cases.
    startSessionTime = TimeUtils::NowUtc();
    StartGameSessionAnalytics::TrackEvent(scenario);
}

void GameSceneAnalyticsController::OnFinishSession(const Game::Scenario& scenario, int score) {
    // Sent before the level check, so creative mode and special events still report their
    // sessions.
    FinishGameSessionAnalytics::TrackEvent(scenario, startSessionTime, score);
    if (!AllowLevelEvents()) return;
    const ParamList list = LevelAnalytics::CreateLevelCompleteParams(scenario, startSessionTime, score);
    const auto duration = static_cast<float>(TimeUtils::SecondsSinceTimeUtc(startSessionTime));
    AppAnalytics::TrackLevelComplete(GetLevelId(), ChapterAnalyticsHelper::ChapterId(), duration, &list);
}

void GameSceneAnalyticsController::OnDestroyed() {
    if (auto* manager = Game::GameManager::Instance()) {
        manager->OnGameStateChanged().Unsubscribe(_stateSubscription);
        manager->OnSessionScoreReady().Unsubscribe(_scoreSubscription);
    }
    // No exit is sent while the application quits, or when the scene ends before the coroutine got
    // past its wait.
    if (_started && !isAppQuiting) GameSceneExitAnalytics::TrackEvent(startSceneTime);
}

}  // namespace Lumbrix::Analytics
