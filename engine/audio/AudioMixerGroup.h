#pragma once

#include <memory>
#include <string>

namespace engine {

class AudioMixer;

/// A bus of a mixer: its volume in decibels applies to every source routed to it and to its child groups.
class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent, AudioMixer* mixer);

    /// Group name.
    const std::string& Name() const { return _name; }
    /// Parent group, null for the master group.
    const std::shared_ptr<AudioMixerGroup>& Parent() const { return _parent; }
    /// The mixer this group belongs to (null once the mixer is gone).
    AudioMixer* Mixer() const { return _mixer; }
    /// Own volume, decibels (0 unchanged, -80 or below silent).
    float VolumeDecibels() const { return _volumeDb; }
    /// Sets the own volume in decibels.
    void SetVolumeDecibels(float db) { _volumeDb = db; }
    /// Linear gain of this group and its ancestors.
    float EffectiveGain() const;

private:
    friend class AudioMixer;
    std::string _name;
    std::shared_ptr<AudioMixerGroup> _parent;
    AudioMixer* _mixer;
    float _volumeDb = 0.0f;
};

}  // namespace engine
