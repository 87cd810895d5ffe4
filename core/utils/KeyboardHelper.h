#pragma once

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

/// The current keyboard and mouse of the input system; every query reads false or zero when no input device is
/// running (no engine).
class KeyboardHelper {
public:
    /// True in the frame key went down.
    static bool GetKeyDown(engine::KeyCode key);
    /// True in the frame the left mouse button went down.
    static bool IsLeftMouseDown();
    /// True while the left mouse button is held.
    static bool IsLeftMousePressed();
    /// True in the frame the left mouse button went up.
    static bool IsLeftMouseUp();
    /// Mouse position, screen pixels from the bottom-left.
    static engine::Vector2 MousePosition();
};
