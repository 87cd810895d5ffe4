#pragma once

namespace engine {

/// Turns SDL2 events of the windowed edition into input device events (SDL stays out of this header).
class SdlInputAdapter {
public:
    /// Feeds one SDL_Event (passed as its address); screenHeight flips SDL's top-left y to our bottom-left. Returns
    /// true when the event was an input event.
    static bool HandleEvent(const void* sdlEvent, int screenWidth, int screenHeight);
    /// With true, the left mouse button is also one finger (id MouseFingerId): pressing puts it down, moving while
    /// pressed moves it, releasing lifts it. Mouse events that SDL makes from real touches never do. Off by default.
    static void SetMouseAsTouch(bool enabled);
    static bool MouseAsTouch();
    /// Lifts the mouse finger if it is down (focus lost with the button held).
    static void LiftMouseTouch();
    /// Finger id of the mouse finger.
    static constexpr int MouseFingerId = 0x40000000;
};

}  // namespace engine
