#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "customer_work/feedback/RandomPitchConfig.h"
#include "customer_work/feedback/RandomSoundsConfig.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace Game {

/// A min-max pair of volume factors.
struct VolumeRange {
    float min = 1.0f;
    float max = 1.0f;

    ENGINE_FIELDS(VolumeRange, min, max)
};

/// Plays a random clip of a list on its own audio source, with a random pitch and volume and an optional cool-down
/// counted in unscaled time (so it runs while the game is paused).
class RandomAudioPlayer : public engine::MonoBehaviour {
public:
    std::shared_ptr<RandomSoundsConfig> randomSoundsConfig;  ///< when set, replaces sounds and pitchConfig
    std::vector<std::shared_ptr<engine::AudioClip>> sounds;
    RandomPitchConfig pitchConfig;
    VolumeRange volumeMultiplier;
    float timeThreshold = -1.0f;  ///< cool-down in seconds; 0 or less: none

    /// The clips in use: the asset's when one is set, else the component's own.
    const std::vector<std::shared_ptr<engine::AudioClip>>& Sounds() const;
    const RandomPitchConfig& PitchConfig() const;
    /// The own audio source (null when the object has none).
    engine::AudioSource* Source() const { return _audioSource.Get(); }

    /// A random clip of Sounds with PitchConfig on the own source.
    void Play() { Play(_audioSource.Get(), nullptr); }
    /// A random clip of soundsConfig (when given, else of Sounds) on the own source.
    void Play(const RandomSoundsConfig* soundsConfig) { Play(_audioSource.Get(), soundsConfig); }
    /// Nothing without a source or clips, or while the cool-down runs; otherwise a random clip, pitch and volume.
    void Play(engine::AudioSource* audioSource, const RandomSoundsConfig* soundsConfig);
    void SetVolumeMultiplier(float volume) { SetVolumeMultiplier(volume, volume); }
    void SetVolumeMultiplier(float volumeMin, float volumeMax) { volumeMultiplier = {volumeMin, volumeMax}; }
    /// timeThreshold > 0 and less than timeThreshold seconds (unscaled) since the last play.
    bool IsOnCooldown() const;
    /// Starts the cool-down now without playing.
    void ForceStartCooldown();

    void OnCreated() override;

    ENGINE_FIELDS(RandomAudioPlayer, randomSoundsConfig, sounds, pitchConfig, volumeMultiplier, timeThreshold)

private:
    engine::Ref<engine::AudioSource> _audioSource;
    float _lastPlayTime = std::numeric_limits<float>::lowest();
    float _origVolume = 1.0f;
};

}  // namespace Game
