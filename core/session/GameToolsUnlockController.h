#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/events/Event.h"
#include "engine/routine/Routine.h"

namespace Game {

/// Keeps the salon's tool unlocks up to date: once the session manager is ready, and then after every addition of
/// stars and at every new customer, it re-evaluates which tools the current chapter's stars unlock. It sits on a
/// child of the session manager's object, which reaches it through GameManager::UnlockController. The re-evaluation
/// itself belongs to the phone edition's progression, which overrides UpdateToolsToUnlock; listeners of
/// OnToolsToUnlockUpdated hear every pass.
class GameToolsUnlockController : public engine::MonoBehaviour {
public:
    /// Re-evaluates the unlocks (the base raises OnToolsToUnlockUpdated).
    virtual void UpdateToolsToUnlock();
    /// The stars collected in the session manager's current chapter (0 without one).
    int CurrentStarsAmount() const;
    /// Raised after every re-evaluation.
    engine::Event<>& OnToolsToUnlockUpdated() { return _onToolsToUnlockUpdated; }
    /// Re-evaluations so far.
    int UpdateCount() const { return _updateCount; }

    void OnStarted() override;

private:
    engine::Routine StartRoutine();

    engine::Event<> _onToolsToUnlockUpdated;
    engine::ScopedSubscription _scoreUpdated, _stateChanged;
    int _updateCount = 0;
};

}  // namespace Game
