#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kSilenceDb = -80.0f;
}

AudioMixer::AudioMixer(std::string name) : _name(std::move(name)) {
    _groups.push_back(std::make_shared<AudioMixerGroup>("Master", nullptr, this));
}

AudioMixer::~AudioMixer() {
    // Sources may keep groups alive; they must not reach a dead mixer through them.
    for (auto& g : _groups) g->_mixer = nullptr;
}

float AudioMixer::DecibelsToLinear(float db) {
    if (!(db > kSilenceDb)) return 0.0f;
    return std::pow(10.0f, db / 20.0f);
}

float AudioMixer::LinearToDecibels(float gain) {
    if (!(gain > 0.0f)) return kSilenceDb;
    return std::max(kSilenceDb, 20.0f * std::log10(gain));
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent) {
    if (!parent || parent->_mixer != this) parent = Master();
    auto g = std::make_shared<AudioMixerGroup>(std::move(name), std::move(parent), this);
    _groups.push_back(g);
    return g;
}

std::string AudioMixer::PathOf(const AudioMixerGroup& g) const {
    std::string path = g.Name();
    for (const AudioMixerGroup* p = g.Parent().get(); p != nullptr; p = p->Parent().get())
        path = p->Name() + "/" + path;
    return path;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<std::shared_ptr<AudioMixerGroup>> out;
    for (const auto& g : _groups)
        if (PathOf(*g).find(subPath) != std::string::npos) out.push_back(g);
    return out;
}

void AudioMixer::ExposeVolume(std::string name, std::shared_ptr<AudioMixerGroup> group) {
    if (!group) return;
    _exposed[std::move(name)] = std::move(group);
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    auto it = _exposed.find(name);
    if (it == _exposed.end()) return false;
    // A volume is kept as set, however far below silence (callers read back what they stored); only the boost
    // is capped to what a fader offers, and NaN, which would poison every later gain, counts as 0 dB.
    it->second->SetVolumeDecibels(std::isnan(value) ? 0.0f : std::min(value, 20.0f));
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    auto it = _exposed.find(name);
    if (it == _exposed.end()) return false;
    value = it->second->VolumeDecibels();
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
    auto it = _exposed.find(name);
    if (it == _exposed.end()) return false;
    it->second->SetVolumeDecibels(0.0f);
    return true;
}

}  // namespace engine
