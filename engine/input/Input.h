#pragma once

#include <string>

#include "engine/events/Event.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace engine {

/// Keyboard, mouse and touch state of the current frame. Device events (from SDL or InputTestDevice) are queued and
/// take effect at the start of the next frame, so "down" and "up" read true for exactly one frame.
class Input {
public:
    /// True while key is held.
    static bool GetKey(KeyCode key);
    /// True in the frame key went down.
    static bool GetKeyDown(KeyCode key);
    /// True in the frame key went up.
    static bool GetKeyUp(KeyCode key);
    /// True while mouse button 0..2 is held.
    static bool GetMouseButton(int button);
    /// True in the frame mouse button went down.
    static bool GetMouseButtonDown(int button);
    /// True in the frame mouse button went up.
    static bool GetMouseButtonUp(int button);
    /// Mouse position, screen pixels from the bottom-left.
    static Vector2 MousePosition();
    /// Scroll this frame (y: wheel notches, up positive).
    static Vector2 MouseScrollDelta();
    /// True when any key or mouse button is held.
    static bool AnyKey();
    /// Text typed this frame.
    static const std::string& InputString();
    /// Fingers on the screen this frame (including those that ended this frame).
    static int TouchCount();
    /// Touch by index 0..TouchCount()-1; a default touch when out of range.
    static Touch GetTouch(int index);
    /// Screen density, dots per inch (0 when unknown).
    static float ScreenDpi();
    /// Fires as text is typed (UTF-8), at the frame start the text arrives.
    static Event<const std::string&>& OnTextInput();
    /// Ends a subscription to OnTextInput; does nothing when no engine or input system is left (teardown).
    static void StopTextInput(SubscriptionId subscription);
};

}  // namespace engine
