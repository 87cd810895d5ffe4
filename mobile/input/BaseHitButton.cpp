/*
 * Wires a HUD button to a hit by the player's hands: a click calls PlayClick and then DoHit, which
 * each subclass maps to one kind of hit.
 */
#include "mobile/input/BaseHitButton.h"

#include "engine/ui/Button.h"
#include "mobile/input/MobileController.h"
#include "mobile/input/MobilePlayer.h"
#include "mobile/input/MobilePlayerHands.h"
#include "mobile/ui/HudServices.h"

namespace Game::Mobile {

// Looked up anew at each call, so the buttons keep no pointer to the hands; a missing link in the
// chain gives null and the hit is dropped.
MobilePlayerHands* BaseHitButton::PlayerHands() {
    const MobileController* controller = MobileController::Instance();
    const MobilePlayer* player = controller ? controller->Player() : nullptr;
    return player ? player->Hands() : nullptr;
}

void BaseHitButton::OnStarted() {
    if (engine::Button* b = button.Get())
        b->OnClick().AddListener([this] {
            HudServices::PlayClick(true);
            DoHit();
        });
    MobileController* controller = MobileController::Instance();
    if (controller)
        _controlState = controller->OnControlStateChanged().SubscribeScoped(
                [this](ControlState s) { SetActive(s == ControlState::SceneMode); });
    // The event reports changes only, so the state at startup is applied directly; without a
    // controller it counts as SceneMode and the button shows.
    SetActive(MobileController::CurrentStateOrScene() == ControlState::SceneMode);
}

void PunchButton::DoHit() {
    if (MobilePlayerHands* hands = PlayerHands()) hands->Punch();
}

void SlapButton::DoHit() {
    if (MobilePlayerHands* hands = PlayerHands()) hands->Slap();
}

}  // namespace Game::Mobile
