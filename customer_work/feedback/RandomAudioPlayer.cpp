/*
 * Picks a random clip, pitch and volume and starts them on an audio source, unless the cool-down
 * is still running. Clips and pitch settings come from the config passed to the call, else from
 * the component's asset, else from its own fields. The time of the last play is shared by all Play
 * overloads, so a play on any source holds back the next.
 */
#include "customer_work/feedback/RandomAudioPlayer.h"

#include <cstddef>

#include "engine/core/Time.h"
#include "engine/math/Random.h"

namespace Game {

void RandomAudioPlayer::OnCreated() {
    _audioSource = GetComponent<engine::AudioSource>();
    // Kept as the fixed base for the random factor. Scaling the source's current volume instead
    // would let it drift with each play.
    if (auto* source = _audioSource.Get()) _origVolume = source->Volume();
}

const std::vector<std::shared_ptr<engine::AudioClip>>& RandomAudioPlayer::Sounds() const {
    return randomSoundsConfig ? randomSoundsConfig->Sounds() : sounds;
}

const RandomPitchConfig& RandomAudioPlayer::PitchConfig() const {
    return randomSoundsConfig ? randomSoundsConfig->PitchConfig() : pitchConfig;
}

bool RandomAudioPlayer::IsOnCooldown() const {
    // Subtraction in double: the "never played" stamp is the lowest float.
    return timeThreshold > 0.0f &&
           static_cast<double>(engine::Time::UnscaledTime()) - static_cast<double>(_lastPlayTime) < timeThreshold;
}

void RandomAudioPlayer::ForceStartCooldown() { _lastPlayTime = engine::Time::UnscaledTime(); }

void RandomAudioPlayer::Play(engine::AudioSource* audioSource, const RandomSoundsConfig* soundsConfig) {
    if (!audioSource) return;
    const auto& clips = soundsConfig ? soundsConfig->Sounds() : Sounds();
    const RandomPitchConfig& pitch = soundsConfig ? soundsConfig->PitchConfig() : PitchConfig();
    if (clips.empty()) return;
    if (IsOnCooldown()) return;
    // Stamped only after the checks above, so a refused call neither starts nor prolongs the
    // cool-down.
    _lastPlayTime = engine::Time::UnscaledTime();
    const int index = engine::Random::Range(0, static_cast<int>(clips.size()));
    audioSource->SetClip(clips[static_cast<std::size_t>(index)]);
    audioSource->SetPitch(pitch.RandomizePitch() ? engine::Random::Range(pitch.MinPitch(), pitch.MaxPitch()) : 1.0f);
    audioSource->SetVolume(_origVolume * engine::Random::Range(volumeMultiplier.min, volumeMultiplier.max));
    audioSource->Play();
}

}  // namespace Game
