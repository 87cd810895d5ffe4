/*
 * Moves the UI pointer to a hand and reports the hand it ends up in. SetIsOn finds the player,
 * then the pointer below it, and tracks what the pointer returns. The on state is not kept here
 * but read from the saved settings through SavedHand.
 */
#include "vr_menus/settings/UIPointerSideToggleButton.h"

#include <stdexcept>
#include <string>

#include "core/analytics/GameplayEventSenders.h"
#include "core/io/Loaders.h"
#include "engine/content/EnumNames.h"
#include "engine/core/Object.h"
#include "vr_menus/pointer/VRUIPointer.h"

namespace Game {

using Voq::ControllerHand;

ControllerHand UIPointerSideToggleButton::OppositeHandSide(ControllerHand controllerHand) {
    switch (controllerHand) {
        case ControllerHand::Left:
            return ControllerHand::Right;
        case ControllerHand::Right:
            return ControllerHand::Left;
        default:
            throw std::out_of_range("Argument out of range (parameter 'controllerHand'): " +
                                    std::to_string(static_cast<int>(controllerHand)));
    }
}

ControllerHand UIPointerSideToggleButton::SavedHand() {
    return IO::Loaders::settings->rightHandUiPointer ? ControllerHand::Right : ControllerHand::Left;
}

void UIPointerSideToggleButton::SetIsOn(bool value) {
    if (!_player) _player = engine::Object::FindObjectOfType<Player>();
    Player* player = _player.Get();
    Zib::VRUIPointer* pointer = player ? player->GetComponentInChildren<Zib::VRUIPointer>(true) : nullptr;
    if (!pointer) return;
    // For a Left button true gives Left and false gives Right. A handSide of None throws on false,
    // but only once a pointer has been found.
    const ControllerHand side = value ? handSide : OppositeHandSide(handSide);
    const ControllerHand held = pointer->SetHandSide(side);
    // Sends the hand SetHandSide returned, not the one asked for; a value without a name goes out
    // as "None".
    Lumbrix::Analytics::SelectUiPointerSideAnalytics::TrackEvent(
            std::string(engine::EnumNames<ControllerHand>::Name(held).value_or("None")));
}

void UIPointerSideToggleButton::OnClick() {
    SetIsOn(true);
    // IsOn is read afterwards, so without a pointer the event tells the state that stayed.
    FireSetIsOnEvents(IsOn());
}

}  // namespace Game
