/*
 * Works out the marker's visibility from scratch on each change of game state or control state
 * instead of tracking the changes. OnStarted puts off the subscriptions until the game manager is
 * ready. The tutorial condition is a function pointer asked only during an update, so a new answer
 * shows at the next update.
 */
#include "mobile/ui/TargetScreen.h"

#include "core/session/GameManager.h"
#include "engine/core/GameObject.h"
#include "mobile/ui/MobileUI.h"

namespace Game::Mobile {
namespace {
// Shared by all instances; null drops the tutorial condition from the rule.
bool (*g_rotateCameraTutorialActive)() = nullptr;
}

void TargetScreen::SetRotateCameraTutorialQuery(bool (*query)()) { g_rotateCameraTutorialActive = query; }

void TargetScreen::OnStarted() {
    if (GameManager* manager = GameManager::Instance()) {
        engine::Ref<TargetScreen> self(this);
        manager->RunWhenReady([self] {
            TargetScreen* screen = self.Get();
            GameManager* m = GameManager::Instance();
            if (!screen || !m) return;
            // Both listeners capture the plain screen pointer, so OnDestroyed has to drop them by
            // the ids kept here.
            screen->_stateSubscription =
                    m->OnGameStateChanged().Subscribe([screen](GameManager::State) { screen->UpdateState(); });
            if (MobileUI* ui = MobileUI::Instance())
                screen->_controlSubscription =
                        ui->OnControlStateChanged().Subscribe([screen](ControlState) { screen->UpdateState(); });
            screen->UpdateState();
        });
    }
    // Covers the wait for readiness and a missing manager: in both cases the marker is hidden now.
    UpdateState();
}

void TargetScreen::OnDestroyed() {
    if (GameManager* manager = GameManager::Instance()) manager->OnGameStateChanged().Unsubscribe(_stateSubscription);
    if (MobileUI* ui = MobileUI::Instance()) ui->OnControlStateChanged().Unsubscribe(_controlSubscription);
}

void TargetScreen::UpdateState() {
    GameManager* manager = GameManager::Instance();
    // The order guards the calls: the manager is tested before it is used, and the query pointer
    // before it is called.
    const bool visible = manager && manager->IsReady() && manager->CurrentState() == GameManager::State::Session &&
                         MobileUI::CurrentControlStateOrScene() != ControlState::EditMode &&
                         !(g_rotateCameraTutorialActive && g_rotateCameraTutorialActive());
    if (engine::GameObject* point = targetPoint.Get()) point->SetActive(visible);
}

}  // namespace Game::Mobile
