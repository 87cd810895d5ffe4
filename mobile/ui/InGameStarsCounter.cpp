/*
 * Waits in a coroutine until the global manager is ready, then enables the text layout and follows
 * the game manager's state events, hiding the object on NewCustomer. Both subscriptions live in
 * scoped members, which OnDestroyed resets.
 */
#include "mobile/ui/InGameStarsCounter.h"

#include "core/shell/GlobalManager.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Wait.h"
#include "engine/ui/LayoutGroup.h"

namespace Game::Mobile {

void InGameStarsCounter::OnStarted() { StartCoroutine(WaitForGame()); }

engine::Routine InGameStarsCounter::WaitForGame() {
    co_await engine::Wait::Until([] { return GlobalManager::IsReady(); });
    if (engine::LayoutGroup* layout = starsTextsLayout.Get()) layout->SetEnabled(true);
    GameManager* manager = GameManager::Instance();
    // Without a game manager at this moment the coroutine ends, and nothing here retries.
    if (!manager) co_return;
    engine::Ref<InGameStarsCounter> self(this);
    _gameState = manager->OnGameStateChanged().SubscribeScoped([self](GameManager::State s) {
        if (InGameStarsCounter* counter = self.Get()) counter->HandleGameState(s);
    });
    _sessionScore = manager->OnSessionScoreReady().SubscribeScoped([](int) {});  // the score shows nowhere yet
    // NewCustomer may have been entered during the wait, before the subscription existed, so the
    // current state is handled once by hand.
    if (manager->CurrentState() == GameManager::State::NewCustomer) HandleGameState(manager->CurrentState());
}

void InGameStarsCounter::HandleGameState(GameManager::State state) {
    if (state == GameManager::State::NewCustomer) GetGameObject()->SetActive(false);
}

void InGameStarsCounter::OnDestroyed() {
    _gameState.Reset();
    _sessionScore.Reset();
}

}  // namespace Game::Mobile
