/*
 * Forwards the session's chapter and scenario requests to the GlobalManager singleton, looked up
 * afresh on each call, so nothing is cached here and a missing manager gives null or no action.
 */
#include "core/session/GameScenarioController.h"

#include "core/shell/GlobalManager.h"
#include "core/shell/HairGameConfig.h"

namespace Game {

std::shared_ptr<Chapter> GameScenarioController::CurrentChapter() const {
    auto* global = GlobalManager::Instance();
    return global ? global->CurrentChapter() : nullptr;
}

std::shared_ptr<Scenario> GameScenarioController::CurrentScenario() const {
    auto* global = GlobalManager::Instance();
    return global ? global->CurrentScenario() : nullptr;
}

void GameScenarioController::SwitchToNextScenario() {
    // The choice is made with the level design of the remote configuration.
    if (auto* global = GlobalManager::Instance())
        global->Scenarios().SwitchToNextScenario(global->RemoteConfig()->levelDesign);
}

void GameScenarioController::SaveCompletion() {
    if (auto* global = GlobalManager::Instance()) global->Scenarios().SaveCompletion();
}

}  // namespace Game
