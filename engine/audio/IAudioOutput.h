#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace engine {

/// Where the mixed sound goes: a device (SDL2 in the windowed edition) or nothing. Called on the main thread
/// once per frame with that frame's interleaved stereo samples.
class IAudioOutput {
public:
    virtual ~IAudioOutput() = default;
    /// Frames per second the output wants.
    virtual int SampleRate() const = 0;
    /// Takes one frame's mix (left, right, left, right ...).
    virtual void Submit(std::span<const float> stereo) = 0;
};

/// Output that keeps the last mix and counts frames; the headless default and the tests' probe.
class NullAudioOutput final : public IAudioOutput {
public:
    explicit NullAudioOutput(int sampleRate = 48000) : _rate(sampleRate) {}
    int SampleRate() const override { return _rate; }
    void Submit(std::span<const float> stereo) override {
        _last.assign(stereo.begin(), stereo.end());
        _frames += stereo.size() / 2;
    }
    /// The last submitted mix.
    const std::vector<float>& LastMix() const { return _last; }
    /// Frames submitted so far.
    std::size_t FramesSubmitted() const { return _frames; }

private:
    int _rate;
    std::vector<float> _last;
    std::size_t _frames = 0;
};

}  // namespace engine
