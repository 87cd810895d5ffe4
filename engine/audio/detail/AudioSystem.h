#pragma once

#include <memory>
#include <vector>

#include "engine/audio/IAudioOutput.h"
#include "engine/core/Engine.h"

namespace engine {
class AudioListener;
class AudioSource;
}  // namespace engine

namespace engine::detail {

/// The engine's audio service: the audio clock, the sources, the listener state and the output. Each frame (after
/// the frame updates) it mixes the playing sources into the output and advances them by the unscaled frame time.
class AudioSystem {
public:
    AudioSystem();
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// The current engine's audio; throws std::runtime_error without an engine.
    static AudioSystem& Get();
    /// The current engine's audio if created.
    static AudioSystem* Find();

    void AddSource(AudioSource& s);
    void RemoveSource(AudioSource& s);
    /// Advances the clock and the sources by dt seconds, mixing into the output.
    void Advance(double dt);

    double dspTime = 0;
    float listenerVolume = 1.0f;
    bool paused = false;
    std::unique_ptr<IAudioOutput> output = std::make_unique<NullAudioOutput>();

private:
    void Mix(double dt);
    std::vector<AudioSource*> _sources;
    std::vector<float> _buffer;
    double _frameCarry = 0;
    Engine* _engine = nullptr;
    FrameCallbackId _callback = 0;
};

}  // namespace engine::detail
