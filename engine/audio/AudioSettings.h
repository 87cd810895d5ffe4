#pragma once

#include <memory>

namespace engine {

class IAudioOutput;

/// The audio clock and the output seam of the current engine.
class AudioSettings {
public:
    /// Seconds of audio time since the engine started (unscaled; holds while the listener is paused).
    static double DspTime();
    /// Frames per second of the output.
    static int OutputSampleRate();
    /// Replaces the output (a NullAudioOutput when null); the windowed edition plugs its device in here.
    static void SetOutput(std::unique_ptr<IAudioOutput> output);
    /// The current output.
    static IAudioOutput& Output();
};

}  // namespace engine
