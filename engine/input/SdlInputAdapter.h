#pragma once

namespace engine {

/// Turns SDL2 events of the windowed edition into input device events (SDL stays out of this header).
class SdlInputAdapter {
public:
    /// Feeds one SDL_Event (passed as its address); screenHeight flips SDL's top-left y to our bottom-left. Returns
    /// true when the event was an input event.
    static bool HandleEvent(const void* sdlEvent, int screenWidth, int screenHeight);
};

}  // namespace engine
