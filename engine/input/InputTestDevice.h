#pragma once

#include <string>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

/// Feeds device events into the current engine's input; they take effect at the next frame start. Tests and the
/// SDL adapter both use it.
class InputTestDevice {
public:
    /// Key goes down.
    static void PressKey(KeyCode key);
    /// Key goes up.
    static void ReleaseKey(KeyCode key);
    /// Mouse moves to position (pixels from the bottom-left).
    static void MoveMouse(Vector2 position);
    /// Mouse button 0..2 goes down.
    static void PressMouse(int button);
    /// Mouse button goes up.
    static void ReleaseMouse(int button);
    /// Wheel scroll.
    static void Scroll(Vector2 delta);
    /// Finger goes down at position.
    static void TouchDown(int fingerId, Vector2 position);
    /// Finger moves to position.
    static void TouchMove(int fingerId, Vector2 position);
    /// Finger lifts.
    static void TouchUp(int fingerId);
    /// The system took the finger away (a call, a gesture).
    static void TouchCancel(int fingerId);
    /// Text typed (UTF-8).
    static void TypeText(const std::string& text);
    /// Screen density, dots per inch.
    static void SetScreenDpi(float dpi);
};

}  // namespace engine
