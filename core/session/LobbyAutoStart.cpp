/*
 * Moves the session manager from the lobby to the first customer, then loops through waiting for a
 * customer, pausing and starting the session. One coroutine does it all and ends if the lobby was
 * left during the first delay.
 */
#include "core/session/LobbyAutoStart.h"

#include "core/session/BackgroundSphere.h"
#include "core/session/GameManager.h"
#include "engine/routine/Wait.h"

namespace Game {

void LobbyAutoStart::OnStarted() { StartCoroutine(Run()); }

engine::Routine LobbyAutoStart::Run() {
    co_await engine::Wait::Until([] { return GameManager::Instance() && GameManager::Instance()->IsReady(); });
    co_await engine::Wait::Seconds(newCustomerDelay);
    auto* manager = GameManager::Instance();
    if (!manager || manager->CurrentState() != GameManager::State::Lobby) co_return;
    manager->SetupNewGameSession();
    // Each new customer (this one and the ones after) starts once the screen's wait is over.
    while (true) {
        co_await engine::Wait::Until([] {
            // A vanished manager also ends the wait, so the null check after the delay can finish
            // the routine.
            auto* m = GameManager::Instance();
            return !m || m->CurrentState() == GameManager::State::NewCustomer;
        });
        co_await engine::Wait::Seconds(startSessionDelay);
        manager = GameManager::Instance();
        if (!manager) co_return;
        // The state may change during the delay; then the loop waits for the next new customer.
        if (manager->CurrentState() != GameManager::State::NewCustomer) continue;
        if (auto* sphere = manager->GetBackgroundSphere()) sphere->Hide();
        manager->StartGameSession(delayBeforeShowCharacter);
        co_await engine::Wait::Until([] {
            auto* m = GameManager::Instance();
            return !m || m->CurrentState() != GameManager::State::Session;
        });
    }
}

}  // namespace Game
