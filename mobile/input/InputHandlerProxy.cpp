/*
 * Resolves another object's tap handler at startup and passes taps on to it.
 */
#include "mobile/input/InputHandlerProxy.h"

namespace Game::Mobile {

void InputHandlerProxy::OnStarted() {
    if (engine::GameObject* target = targetHandlerGo.Get())
        _targetHandler = dynamic_cast<engine::Object*>(target->GetComponent<IMobileInputHandler>());
}

// The handler is kept as an engine Object so that a Ref can hold it; an empty Ref casts to null,
// and the tap is dropped.
IMobileInputHandler* InputHandlerProxy::Target() const {
    return dynamic_cast<IMobileInputHandler*>(_targetHandler.Get());
}

void InputHandlerProxy::OnMouseDown() {
    if (IMobileInputHandler* target = Target()) target->OnMouseDown();
}

}  // namespace Game::Mobile
