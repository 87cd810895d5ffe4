#include "app/salon/DesktopWindow.h"

#include <SDL2/SDL.h>

#include <string_view>

#include "engine/audio/AudioSettings.h"
#include "engine/audio/SdlAudioOutput.h"
#include "engine/core/Engine.h"
#include "engine/input/SdlInputAdapter.h"
#include "engine/render/Graphics.h"
#include "engine/render/gl/GlesRenderBackend.h"

namespace salon::app {

namespace {

// Drivers that show nothing on a screen; SDL falls back to them when no display can be reached.
bool IsHeadlessDriver(std::string_view driver) { return driver == "offscreen" || driver == "dummy"; }

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::Open(int width, int height, std::string& error) {
    // Held across the back end's own start so SDL keeps the driver it chose here.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no video driver: ") + SDL_GetError();
        return nullptr;
    }
    struct VideoHold {
        ~VideoHold() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    } hold;
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (!driver || (IsHeadlessDriver(driver) && !(asked && *asked))) {
        error = std::string("no display to open a window on (SDL video driver \"") + (driver ? driver : "none") +
                "\"); set DISPLAY or WAYLAND_DISPLAY, or run without --window";
        return nullptr;
    }
    engine::GlesOptions options;
    options.window = true;
    options.width = width;
    options.height = height;
    options.title = "Salon";
    auto backend = engine::GlesRenderBackend::Create(options, &error);
    if (!backend) return nullptr;
    engine::Graphics::SetBackend(std::move(backend));
    // The phone edition plays with the mouse as one finger.
    engine::SdlInputAdapter::SetMouseAsTouch(true);
    return std::unique_ptr<DesktopWindow>(new DesktopWindow());
}

DesktopWindow::~DesktopWindow() {
    engine::SdlInputAdapter::SetMouseAsTouch(false);
    engine::Graphics::SetBackend(nullptr);
}

void DesktopWindow::StartSound() {
    // Open logs why when there is no device; the null output keeps the audio clock running.
    if (auto output = engine::SdlAudioOutput::Open()) engine::AudioSettings::SetOutput(std::move(output));
}

bool DesktopWindow::PumpEvents(engine::Engine& engine) {
    SDL_Event event;
    while (SDL_PollEvent(&event) == 1) {
        if (event.type == SDL_QUIT) {
            _closeRequested = true;
        } else if (event.type == SDL_WINDOWEVENT) {
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    _closeRequested = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    engine.SetApplicationFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    engine::SdlInputAdapter::LiftMouseTouch();
                    engine.SetApplicationFocus(false);
                    break;
                default:
                    break;
            }
        } else {
            // Sizes are read per event so a resized window maps pointer positions right.
            engine::SdlInputAdapter::HandleEvent(&event, engine::Graphics::ScreenWidth(),
                                                 engine::Graphics::ScreenHeight());
        }
    }
    return !_closeRequested;
}

}  // namespace salon::app
