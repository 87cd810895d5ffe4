/*
 * Passes each performed input action on to an authored event, and unsubscribes on destruction
 * because the callback holds a pointer to this component.
 */
#include "dev_tools/debug/DebugInputAction.h"

namespace DevTools {

void DebugInputAction::OnStarted() {
    if (!inputAction) return;
    inputAction->Enable();
    _subscription = inputAction->OnPerformed.Subscribe([this](engine::InputAction&) { onInputPerformed.Invoke(); });
}

void DebugInputAction::OnDestroyed() {
    if (inputAction && _subscription != 0) inputAction->OnPerformed.Unsubscribe(_subscription);
    _subscription = 0;
}

}  // namespace DevTools
