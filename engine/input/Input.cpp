/*
 * Answers input queries from the state held by the current InputSystem and keeps none of its own.
 * Mouse buttons are looked up as key codes, so they share the key arrays and the key checks.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"
#include "engine/input/detail/InputSystem.h"

namespace engine {

using detail::InputSystem;
using detail::ValidKey;

// ValidKey must come first: its short circuit keeps an invalid code from being used as an array
// index.
bool Input::GetKey(KeyCode key) { return ValidKey(key) && InputSystem::Current().held[static_cast<int>(key)]; }
bool Input::GetKeyDown(KeyCode key) { return ValidKey(key) && InputSystem::Current().down[static_cast<int>(key)]; }
bool Input::GetKeyUp(KeyCode key) { return ValidKey(key) && InputSystem::Current().up[static_cast<int>(key)]; }

// Relies on the mouse key codes being consecutive: button 2 gives Mouse0 + 2. Other numbers give
// None rather than some unrelated key.
static KeyCode MouseKey(int button) {
    return button >= 0 && button <= 2 ? static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button)
                                      : KeyCode::None;
}

bool Input::GetMouseButton(int button) { return GetKey(MouseKey(button)); }
bool Input::GetMouseButtonDown(int button) { return GetKeyDown(MouseKey(button)); }
bool Input::GetMouseButtonUp(int button) { return GetKeyUp(MouseKey(button)); }
Vector2 Input::MousePosition() { return InputSystem::Current().mouse; }
Vector2 Input::MouseScrollDelta() { return InputSystem::Current().scroll; }

bool Input::AnyKey() {
    for (bool h : InputSystem::Current().held)
        if (h) return true;
    return false;
}

const std::string& Input::InputString() { return InputSystem::Current().typed; }
int Input::TouchCount() { return static_cast<int>(InputSystem::Current().touches.size()); }

Touch Input::GetTouch(int index) {
    const auto& touches = InputSystem::Current().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) return {};
    return touches[static_cast<std::size_t>(index)];
}

float Input::ScreenDpi() { return InputSystem::Current().dpi; }
Event<const std::string&>& Input::OnTextInput() { return InputSystem::Current().onText; }

void Input::StopTextInput(SubscriptionId subscription) {
    if (subscription == 0 || !Engine::Current()) return;
    // Looks the service up and checks for null, because a subscriber may be torn down after the
    // input system has gone.
    if (auto* input = Engine::Current()->FindService<InputSystem>()) input->onText.Unsubscribe(subscription);
}

}  // namespace engine
