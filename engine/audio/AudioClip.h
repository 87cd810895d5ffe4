#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// Decoded PCM sound: interleaved float samples in [-1, 1]. Shared through std::shared_ptr.
class AudioClip {
public:
    /// A silent clip of lengthSamples frames; throws std::invalid_argument on non-positive sizes.
    static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency);
    /// Decodes a RIFF/WAVE file image (PCM 8, 16, 24 or 32 bit, or 32-bit float); throws std::runtime_error naming
    /// what is wrong with the data.
    static std::shared_ptr<AudioClip> FromWav(std::string name, std::span<const std::uint8_t> bytes);
    /// Loads a WAV file; throws std::runtime_error when it cannot be read or decoded.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path);

    /// Clip name.
    const std::string& Name() const { return _name; }
    /// Frames (samples per channel).
    int Samples() const { return _channels > 0 ? static_cast<int>(_data.size() / _channels) : 0; }
    /// Channel count.
    int Channels() const { return _channels; }
    /// Frames per second.
    int Frequency() const { return _frequency; }
    /// Seconds.
    float Length() const { return _frequency > 0 ? static_cast<float>(Samples()) / _frequency : 0.0f; }
    /// Interleaved samples.
    const std::vector<float>& Data() const { return _data; }
    /// Copies interleaved samples in from frame offsetSamples; false (and nothing written) when out of range.
    bool SetData(std::span<const float> data, int offsetSamples);
    /// Copies interleaved samples out from frame offsetSamples; false when out of range.
    bool GetData(std::span<float> data, int offsetSamples) const;
    /// Sample of a channel at a frame, 0 outside the clip.
    float SampleAt(int frame, int channel) const;

    AudioClip(std::string name, int channels, int frequency, std::vector<float> data);

private:
    std::string _name;
    int _channels = 1;
    int _frequency = 44100;
    std::vector<float> _data;
};

}  // namespace engine
