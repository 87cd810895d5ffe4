/*
 * Each call here becomes one pending event on the current engine's input queue, and nothing reads
 * differently until the next frame start applies the queue in order. Mouse buttons travel as key
 * events whose codes count up from Mouse0. Screen density is the exception: it bypasses the queue
 * and changes the input state at once.
 */
#include "engine/input/InputTestDevice.h"

#include "engine/input/detail/InputSystem.h"

namespace engine {

using detail::InputSystem;
using Kind = InputSystem::Kind;

static void Push(Kind kind, int code = 0, Vector2 value = {}, std::string text = {}) {
    InputSystem::Current().Queue({kind, code, value, std::move(text)});
}

void InputTestDevice::PressKey(KeyCode key) {
    // The frame step indexes its key tables with this code unchecked, so an out-of-range key is
    // dropped before it is queued.
    if (detail::ValidKey(key)) Push(Kind::KeyDown, static_cast<int>(key));
}
void InputTestDevice::ReleaseKey(KeyCode key) {
    if (detail::ValidKey(key)) Push(Kind::KeyUp, static_cast<int>(key));
}
void InputTestDevice::MoveMouse(Vector2 position) { Push(Kind::MouseMove, 0, position); }
void InputTestDevice::PressMouse(int button) {
    if (button >= 0 && button <= 2) Push(Kind::KeyDown, static_cast<int>(KeyCode::Mouse0) + button);
}
void InputTestDevice::ReleaseMouse(int button) {
    if (button >= 0 && button <= 2) Push(Kind::KeyUp, static_cast<int>(KeyCode::Mouse0) + button);
}
void InputTestDevice::Scroll(Vector2 delta) { Push(Kind::Scroll, 0, delta); }
void InputTestDevice::TouchDown(int fingerId, Vector2 position) { Push(Kind::TouchDown, fingerId, position); }
void InputTestDevice::TouchMove(int fingerId, Vector2 position) { Push(Kind::TouchMove, fingerId, position); }
void InputTestDevice::TouchUp(int fingerId) { Push(Kind::TouchUp, fingerId); }
void InputTestDevice::TouchCancel(int fingerId) { Push(Kind::TouchCancel, fingerId); }
void InputTestDevice::TypeText(const std::string& text) {
    if (!text.empty()) Push(Kind::Text, 0, {}, text);
}
// Zero, negative and NaN densities all fail the comparison and are stored as 0.
void InputTestDevice::SetScreenDpi(float dpi) { InputSystem::Current().dpi = dpi > 0.0f ? dpi : 0.0f; }

}  // namespace engine
