/*
 * Multiplies the linear gains from a group up to its master, so one silent ancestor silences
 * everything below it, and -20 dB under -20 dB gives 0.01.
 */
#include "engine/audio/AudioMixerGroup.h"

#include "engine/audio/AudioMixer.h"

namespace engine {

AudioMixerGroup::AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent, AudioMixer* mixer)
    : _name(std::move(name)), _parent(std::move(parent)), _mixer(mixer) {}

float AudioMixerGroup::EffectiveGain() const {
    float gain = AudioMixer::DecibelsToLinear(_volumeDb);
    for (const AudioMixerGroup* g = _parent.get(); g != nullptr; g = g->_parent.get())
        gain *= AudioMixer::DecibelsToLinear(g->_volumeDb);
    return gain;
}

}  // namespace engine
