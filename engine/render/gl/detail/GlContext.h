#pragma once

#include <memory>
#include <string>

namespace engine::detail {

/// An OpenGL ES 3.1 context: headless on EGL's surfaceless platform, or on an SDL2 window. Owns the
/// platform objects; destroying it releases them. Main thread only.
class GlContext {
public:
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    /// A context without a display; null with the reason in error when EGL cannot give one.
    static std::unique_ptr<GlContext> CreateOffscreen(std::string& error);
    /// A context on a new window of width x height pixels; null with the reason in error.
    static std::unique_ptr<GlContext> CreateWindowed(int width, int height, const std::string& title,
                                                     std::string& error);

    /// True when drawing to the default framebuffer shows in a window.
    bool HasWindow() const { return _window != nullptr; }
    /// Makes the context current on this thread.
    void MakeCurrent();
    /// Shows the window's back buffer (nothing offscreen).
    void Present();
    /// Window drawable size in pixels (0 x 0 offscreen).
    void DrawableSize(int& width, int& height) const;

private:
    GlContext() = default;

    // Opaque handles so that no platform type leaks out of the .cpp.
    void* _eglDisplay = nullptr;
    void* _eglContext = nullptr;
    void* _window = nullptr;      // SDL_Window*
    void* _sdlContext = nullptr;  // SDL_GLContext
};

}  // namespace engine::detail
