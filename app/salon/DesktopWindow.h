#pragma once

#include <memory>
#include <string>

namespace engine {
class Engine;
}

namespace salon::app {

/// The windowed desktop edition's window: the GL ES back end drawing into an SDL2 window, SDL sound, and the
/// SDL event queue drained once a frame into the input devices.
class DesktopWindow {
public:
    /// Opens a window of width x height pixels and installs its back end in Graphics; null with the reason in
    /// error when SDL video or GL ES cannot start (no display).
    static std::unique_ptr<DesktopWindow> Open(int width, int height, std::string& error);
    /// Puts the null back end back.
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    /// Plugs the default SDL sound device into the current engine; with no device the game goes on silent.
    static void StartSound();
    /// Drains SDL's event queue into the input devices and focus changes into engine; false once the window was
    /// closed (or the desktop asked the game to quit).
    bool PumpEvents(engine::Engine& engine);
    /// True once a close or quit event was seen.
    bool CloseRequested() const { return _closeRequested; }

private:
    DesktopWindow() = default;
    bool _closeRequested = false;
};

}  // namespace salon::app
