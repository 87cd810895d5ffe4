/*
 * Plays mixes through SDL's queue instead of an audio callback: Open starts the audio subsystem
 * and a device, and each Submit appends samples to that device's queue. The object owns both the
 * device and one subsystem start, and its destructor gives them back.
 */
#include "engine/audio/SdlAudioOutput.h"

#include <SDL.h>

#include <string>

#include "engine/io/Log.h"

namespace engine {

namespace {
// At 48000 Hz this is 0.25 x 48000 x 2 channels x 4 bytes = 96000 bytes.
constexpr double kMaxQueueSeconds = 0.25;
}

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(int sampleRate) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No sound: SDL audio did not start (") + SDL_GetError() + ")");
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    SDL_AudioSpec have{};
    // No format changes are allowed (the last 0), so SDL converts to the device's own format and
    // Submit can keep sending float stereo.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        Log::Warning(std::string("No sound: no audio device could be opened (") + SDL_GetError() + ")");
        // No object exists yet whose destructor would balance the subsystem start.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens devices paused; without this the queue would never drain.
    SDL_PauseAudioDevice(device, 0);
    return std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput(device, have.freq));
}

SdlAudioOutput::~SdlAudioOutput() {
    SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Submit(std::span<const float> stereo) {
    if (stereo.empty()) return;
    // A stalled device (or a long frame) would otherwise pile up latency; drop the backlog instead.
    if (SDL_GetQueuedAudioSize(_device) > kMaxQueueSeconds * _rate * 2 * sizeof(float)) SDL_ClearQueuedAudio(_device);
    SDL_QueueAudio(_device, stereo.data(), static_cast<Uint32>(stereo.size_bytes()));
}

std::uint32_t SdlAudioOutput::QueuedBytes() const { return SDL_GetQueuedAudioSize(_device); }

}  // namespace engine
