#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/audio/IAudioOutput.h"

namespace engine {

/// Sound out through an SDL2 audio device (the windowed edition): each frame's mix is queued on the device, and
/// the queue is kept short so sound never lags the game by more than a fraction of a second.
class SdlAudioOutput final : public IAudioOutput {
public:
    /// Opens the default device for 32-bit float stereo; null, with a warning, when no device can be opened.
    static std::unique_ptr<SdlAudioOutput> Open(int sampleRate = 48000);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    int SampleRate() const override { return _rate; }
    void Submit(std::span<const float> stereo) override;
    /// Bytes waiting on the device.
    std::uint32_t QueuedBytes() const;

private:
    SdlAudioOutput(std::uint32_t device, int rate) : _device(device), _rate(rate) {}
    std::uint32_t _device;
    int _rate;
};

}  // namespace engine
