/*
 * Enables the input action at start and switches the sibling pointer's hand whenever it performs,
 * until destruction disables the action and removes the subscription.
 */
#include "vr_menus/pointer/VRUIPointerSwitchSideInput.h"

#include "engine/input/InputAction.h"
#include "vr_menus/pointer/VRUIPointer.h"

namespace Zib {

void VRUIPointerSwitchSideInput::OnStarted() {
    if (!inputAction) return;
    inputAction->Enable();
    _performed = inputAction->OnPerformed.Subscribe([this](engine::InputAction& action) { SwitchSide(action); });
}

void VRUIPointerSwitchSideInput::OnDestroyed() {
    if (!inputAction) return;
    inputAction->Disable();
    inputAction->OnPerformed.Unsubscribe(_performed);
}

void VRUIPointerSwitchSideInput::SwitchSide(engine::InputAction& /*context*/) {
    // The pointer is looked up on each press, so an object without one simply ignores the input.
    if (VRUIPointer* pointer = GetComponent<VRUIPointer>()) pointer->SwitchHand();
}

}  // namespace Zib
