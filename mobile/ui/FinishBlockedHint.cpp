/*
 * Works out every frame why finishing is blocked and switches the hint's objects when the answer
 * changes. CurrentReason reads the game state, control state and tutorials; Show applies the
 * result and remembers it in _shown.
 */
#include "mobile/ui/FinishBlockedHint.h"

#include "core/session/GameManager.h"
#include "engine/core/GameObject.h"
#include "mobile/input/MobileController.h"
#include "mobile/ui/TutorialController.h"

namespace Game::Mobile {

FinishBlockedHint::Reason FinishBlockedHint::CurrentReason() {
    const GameManager* manager = GameManager::Instance();
    if (!manager || manager->CurrentState() != GameManager::State::Session) return Reason::None;
    if (MobileController::CurrentStateOrScene() == ControlState::EditMode) return Reason::None;
    const TutorialController* tutorials = TutorialController::Current();
    if (!tutorials) return Reason::None;
    // The order decides when both tutorials are active: LookAround wins over PickTool.
    if (tutorials->IsRotateCameraActive()) return Reason::LookAround;
    if (tutorials->IsPickToolActive()) return Reason::PickTool;
    return Reason::None;
}

void FinishBlockedHint::OnFrame() {
    const Reason reason = CurrentReason();
    if (reason != _shown) Show(reason);
}

void FinishBlockedHint::Show(Reason reason) {
    // _shown starts as None, so without _applied a first Show(None) would return here and leave
    // the objects as authored.
    if (_applied && reason == _shown) return;
    _applied = true;
    _shown = reason;
    if (engine::GameObject* look = lookAroundView.Get()) look->SetActive(reason == Reason::LookAround);
    if (engine::GameObject* pick = pickToolView.Get()) pick->SetActive(reason == Reason::PickTool);
    if (engine::GameObject* c = content.Get()) c->SetActive(reason != Reason::None);
}

}  // namespace Game::Mobile
