#include "core/utils/KeyboardHelper.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace {
// The input system lives in the running engine; without one there is no keyboard or mouse to read.
bool HasDevices() { return engine::Engine::Current() != nullptr; }
}  // namespace

bool KeyboardHelper::GetKeyDown(engine::KeyCode key) { return HasDevices() && engine::Input::GetKeyDown(key); }
bool KeyboardHelper::IsLeftMouseDown() { return HasDevices() && engine::Input::GetMouseButtonDown(0); }
bool KeyboardHelper::IsLeftMousePressed() { return HasDevices() && engine::Input::GetMouseButton(0); }
bool KeyboardHelper::IsLeftMouseUp() { return HasDevices() && engine::Input::GetMouseButtonUp(0); }

engine::Vector2 KeyboardHelper::MousePosition() {
    return HasDevices() ? engine::Input::MousePosition() : engine::Vector2::Zero();
}
