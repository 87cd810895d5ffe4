#include "app/salon/DesktopWindow.h"

#include <SDL2/SDL.h>

#include "engine/audio/AudioSettings.h"
#include "engine/audio/SdlAudioOutput.h"
#include "engine/core/Engine.h"
#include "engine/input/SdlInputAdapter.h"
#include "engine/render/Graphics.h"
#include "engine/render/gl/GlesRenderBackend.h"

namespace salon::app {

std::unique_ptr<DesktopWindow> DesktopWindow::Open(int width, int height, std::string& error) {
    engine::GlesOptions options;
    options.window = true;
    options.width = width;
    options.height = height;
    auto backend = engine::GlesRenderBackend::Create(options, &error);
    if (!backend) return nullptr;
    engine::Graphics::SetBackend(std::move(backend));
    return std::unique_ptr<DesktopWindow>(new DesktopWindow());
}

DesktopWindow::~DesktopWindow() { engine::Graphics::SetBackend(nullptr); }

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
