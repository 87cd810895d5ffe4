/*
 * Creates, switches and destroys OpenGL ES 3.1 contexts by two routes: EGL without a surface, or
 * an SDL window. Each factory fills a GlContext handle by handle, so an early return lets the
 * destructor release just what was made. The EGL display and SDL's video start are kept in
 * function statics and outlive the contexts. A file-wide pointer remembers which context was bound
 * last; both factories, MakeCurrent and the destructor must keep it in step with the real binding.
 */
#include "engine/render/gl/detail/GlContext.h"

#include <cstdio>
#include <cstring>

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <SDL2/SDL.h>

namespace engine::detail {

namespace {

// Call it straight after the failing EGL call, because eglGetError clears the code it returns. A
// bad match from eglCreateContext, for instance, ends in "failed (EGL error 0x3009)".
std::string EglErrorText(const char* what) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(eglGetError()));
    return std::string(what) + " failed (EGL error " + code + ")";
}

// One surfaceless display for the process. Terminating it unloads Mesa's driver, which loses memory each time
// (leak checkers see it); contexts come and go on the one display instead.
EGLDisplay SurfacelessDisplay(std::string& error) {
    // Both outcomes are remembered: a display once initialised is handed out again, and a failure
    // repeats its first text without asking EGL again. Every failing branch below sets a text, so
    // an empty one means nothing has been tried yet.
    static EGLDisplay display = EGL_NO_DISPLAY;
    static std::string failure;
    if (display != EGL_NO_DISPLAY) return display;
    if (!failure.empty()) {
        error = failure;
        return EGL_NO_DISPLAY;
    }
    // Asking without a display lists the client extensions; EGL implementations that cannot do
    // this return null, hence the null test before strstr.
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    EGLDisplay candidate = EGL_NO_DISPLAY;
    if (!extensions || !std::strstr(extensions, "EGL_MESA_platform_surfaceless")) {
        failure = "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)";
    } else if (!getPlatformDisplay) {
        failure = "EGL lacks eglGetPlatformDisplayEXT";
    } else if ((candidate = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)) ==
               EGL_NO_DISPLAY) {
        failure = EglErrorText("eglGetPlatformDisplayEXT(surfaceless)");
    } else if (!eglInitialize(candidate, nullptr, nullptr)) {
        failure = EglErrorText("eglInitialize");
    } else {
        // Stored only after eglInitialize succeeded, so callers never receive an uninitialised
        // display.
        display = candidate;
        return display;
    }
    error = failure;
    return EGL_NO_DISPLAY;
}

const GlContext* current = nullptr;  // the context this (main) thread last made current

}  // namespace

GlContext::~GlContext() {
    // Cleared even when another context was the current one: the next MakeCurrent on a surviving
    // context then binds again instead of trusting a stale pointer.
    current = nullptr;  // unbinding below may leave no context current at all
    // The context goes before the window it draws to. Handles that a failed factory never set are
    // null and skipped.
    if (_sdlContext) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_sdlContext));
    if (_window) SDL_DestroyWindow(static_cast<SDL_Window*>(_window));
    if (_eglDisplay) {
        EGLDisplay display = static_cast<EGLDisplay>(_eglDisplay);
        // EGL frees a destroyed context only once it is no longer current, so it is unbound first.
        // The display is shared and stays initialised.
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (_eglContext) eglDestroyContext(display, static_cast<EGLContext>(_eglContext));
    }
}

std::unique_ptr<GlContext> GlContext::CreateOffscreen(std::string& error) {
    EGLDisplay display = SurfacelessDisplay(error);
    if (display == EGL_NO_DISPLAY) return nullptr;
    std::unique_ptr<GlContext> context(new GlContext());
    context->_eglDisplay = display;
    // eglCreateContext makes a context for the API bound on this thread, so this must come before
    // it.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        error = EglErrorText("eglBindAPI(OpenGL ES)");
        return nullptr;
    }
    // Surfaceless: no config is needed when EGL_KHR_no_config_context is there, else take any ES 3 config.
    EGLConfig config = EGL_NO_CONFIG_KHR;
    const char* displayExtensions = eglQueryString(display, EGL_EXTENSIONS);
    if (!displayExtensions || !std::strstr(displayExtensions, "EGL_KHR_no_config_context")) {
        const EGLint wanted[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_NONE};
        EGLint count = 0;
        // eglChooseConfig can succeed with no match at all, so the count is tested as well as the
        // result.
        if (!eglChooseConfig(display, wanted, &config, 1, &count) || count < 1) {
            error = EglErrorText("eglChooseConfig(OpenGL ES 3)");
            return nullptr;
        }
    }
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 1, EGL_NONE};
    EGLContext egl = eglCreateContext(display, config, EGL_NO_CONTEXT, attributes);
    if (egl == EGL_NO_CONTEXT) {
        error = EglErrorText("eglCreateContext(OpenGL ES 3.1)");
        return nullptr;
    }
    context->_eglContext = egl;
    // With no surface bound there is no default framebuffer to draw to; offscreen rendering has to
    // go to framebuffer objects.
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, egl)) {
        error = EglErrorText("eglMakeCurrent(surfaceless)");
        return nullptr;
    }
    current = context.get();
    return context;
}

std::unique_ptr<GlContext> GlContext::CreateWindowed(int width, int height, const std::string& title,
                                                     std::string& error) {
    // ES contexts through EGL on every video driver, so the same GL ES library serves both editions.
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // Video and the GL library stay loaded for the process once started: unloading them terminates the EGL
    // display, and Mesa loses memory each time it does.
    static bool videoStarted = false;
    // The flag is set only when both steps worked. If the library fails to load, video is shut
    // down again, so a later call can start from the beginning.
    if (!videoStarted) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("SDL video could not start: ") + SDL_GetError();
            return nullptr;
        }
        if (SDL_GL_LoadLibrary(nullptr) != 0) {
            error = std::string("SDL could not load OpenGL ES: ") + SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return nullptr;
        }
        videoStarted = true;
    }
    std::unique_ptr<GlContext> context(new GlContext());
    // SDL reads these attributes while creating the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        error = std::string("SDL could not open a window: ") + SDL_GetError();
        return nullptr;
    }
    // Handed over at once, so that the destructor closes the window if the context below cannot be
    // made.
    context->_window = window;
    SDL_GLContext gl = SDL_GL_CreateContext(window);
    if (!gl) {
        error = std::string("SDL could not make an OpenGL ES 3.1 context: ") + SDL_GetError();
        return nullptr;
    }
    context->_sdlContext = gl;
    // SDL_GL_CreateContext has already made the new context current, so it only needs recording;
    // the swap interval then applies to it.
    current = context.get();
    SDL_GL_SetSwapInterval(1);
    return context;
}

void GlContext::MakeCurrent() {
    // Skips the driver call when nothing changes. This holds only while contexts are switched
    // through this class; binding one elsewhere would leave the pointer wrong.
    if (current == this) return;
    current = this;
    if (_sdlContext) {
        SDL_GL_MakeCurrent(static_cast<SDL_Window*>(_window), static_cast<SDL_GLContext>(_sdlContext));
    } else if (_eglDisplay) {
        eglMakeCurrent(static_cast<EGLDisplay>(_eglDisplay), EGL_NO_SURFACE, EGL_NO_SURFACE,
                       static_cast<EGLContext>(_eglContext));
    }
}

void GlContext::Present() {
    if (!_window) return;
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(_window));
    // Keeps the window answering the desktop; the events stay queued for whoever reads input.
    SDL_PumpEvents();
}

void GlContext::DrawableSize(int& width, int& height) const {
    width = height = 0;
    if (_window) SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(_window), &width, &height);
}

}  // namespace engine::detail
