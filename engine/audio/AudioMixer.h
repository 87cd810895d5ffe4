#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"

namespace engine {

/// A tree of groups under "Master" with named exposed parameters. A volume parameter drives one group's volume in
/// decibels; SetFloat and GetFloat work on exposed names only.
class AudioMixer {
public:
    /// A mixer with its master group.
    explicit AudioMixer(std::string name = "Mixer");
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    /// Decibels to linear gain: 10^(db / 20); -80 dB or below is silence.
    static float DecibelsToLinear(float db);
    /// Linear gain to decibels: 20 log10(gain), at least -80 dB.
    static float LinearToDecibels(float gain);

    /// Mixer name.
    const std::string& Name() const { return _name; }
    /// The master group.
    const std::shared_ptr<AudioMixerGroup>& Master() const { return _groups.front(); }
    /// Adds a group under parent (the master when null).
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent = nullptr);
    /// Groups whose path ("Master/Music") or name contains subPath, in creation order.
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view subPath) const;
    /// Exposes group's volume as parameter name.
    void ExposeVolume(std::string name, std::shared_ptr<AudioMixerGroup> group);
    /// Sets an exposed parameter (decibels for volumes); false when the name is not exposed.
    bool SetFloat(std::string_view name, float value);
    /// Reads an exposed parameter into value; false (value untouched) when the name is not exposed.
    bool GetFloat(std::string_view name, float& value) const;
    /// Returns an exposed parameter to its default (0 dB); false when not exposed.
    bool ClearFloat(std::string_view name);

private:
    std::string PathOf(const AudioMixerGroup& g) const;
    std::string _name;
    std::vector<std::shared_ptr<AudioMixerGroup>> _groups;
    std::map<std::string, std::shared_ptr<AudioMixerGroup>, std::less<>> _exposed;
};

}  // namespace engine
