#include "core/session/GameToolsUnlockController.h"

#include "core/content/Chapter.h"
#include "core/session/GameManager.h"
#include "engine/routine/Wait.h"

namespace Game {

void GameToolsUnlockController::OnStarted() { StartCoroutine(StartRoutine()); }

engine::Routine GameToolsUnlockController::StartRoutine() {
    co_await engine::Wait::Until([] {
        const GameManager* manager = GameManager::Instance();
        return manager && manager->IsReady();
    });
    GameManager* manager = GameManager::Instance();
    if (!manager) co_return;
    UpdateToolsToUnlock();
    _scoreUpdated =
            manager->GetGameScoreCalculator().OnGameScoreUpdated().SubscribeScoped([this] { UpdateToolsToUnlock(); });
    _stateChanged = manager->OnGameStateChanged().SubscribeScoped([this](GameManager::State state) {
        if (state == GameManager::State::NewCustomer) UpdateToolsToUnlock();
    });
}

void GameToolsUnlockController::UpdateToolsToUnlock() {
    ++_updateCount;
    _onToolsToUnlockUpdated.Invoke();
}

int GameToolsUnlockController::CurrentStarsAmount() const {
    const GameManager* manager = GameManager::Instance();
    const auto chapter = manager ? manager->CurrentChapter() : nullptr;
    return chapter ? chapter->CollectedStarsInThisChapter() : 0;
}

}  // namespace Game
