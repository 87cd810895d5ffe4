/*
 * Flips an object's active state on each performed action, holding one subscription between enable
 * and disable.
 */
#include "vr_framework/input/ToggleActiveOnInputAction.h"

namespace Voq {

void ToggleActiveOnInputAction::OnEnabled() {
    // A second handler would flip the object twice, cancelling the toggle.
    if (!InputAction || _subscription != 0) return;
    InputAction->Enable();
    _subscription = InputAction->OnPerformed.Subscribe([this](engine::InputAction&) {
        if (engine::GameObject* o = ToggleObject.Get()) o->SetActive(!o->ActiveSelf());
    });
}

void ToggleActiveOnInputAction::OnDisabled() {
    if (!InputAction) return;
    InputAction->OnPerformed.Unsubscribe(_subscription);
    _subscription = 0;
}

}  // namespace Voq
