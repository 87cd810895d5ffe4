#pragma once

#include "core/analytics/GameplayEventSenders.h"
#include "core/session/GameManager.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/events/Event.h"
#include "engine/routine/Routine.h"

namespace Game {
class Scenario;
}

namespace Lumbrix::Analytics {

/// In the main scene: reports the game scene's start and exit and each customer's session, with the two level
/// events that reach the services kit (level start at a new customer, level completion at its score).
class GameSceneAnalyticsController final : public engine::MonoBehaviour {
public:
    /// A current scenario exists, its chapter is not a special event, and the game is not in creative mode.
    static bool AllowLevelEvents();
    /// The level number of both level events: -1 in a special-event chapter, else the scenario's index.
    static int GetLevelId();

    void OnStarted() override;
    void OnApplicationQuit() override { isAppQuiting = true; }
    void OnDestroyed() override;

    /// A new customer is reported; other phases are not.
    void OnGameStateChanged(Game::GameManager::State newState);
    /// A scored session is reported.
    void OnSessionScoreReady(int score);

    UtcTime startSceneTime{};
    UtcTime startSessionTime{};
    bool isAppQuiting = false;

private:
    engine::Routine StartRoutine();
    void SubscribeToEvents();
    void OnNewCustomer(const Game::Scenario& scenario);
    void OnFinishSession(const Game::Scenario& scenario, int score);

    bool _started = false;
    engine::SubscriptionId _stateSubscription{};
    engine::SubscriptionId _scoreSubscription{};
};

}  // namespace Lumbrix::Analytics
