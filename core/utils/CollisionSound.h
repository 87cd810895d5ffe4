#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/content/MathFields.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class AudioClip;
class AudioMixerGroup;
class AudioSource;
class Rigidbody;
}  // namespace engine

namespace Game::Utils {

class CollisionSoundConfig;
class IHeldItem;

/// Plays a random impact clip as a positioned 3D sound when its body hits something hard enough. Quiet during the
/// first second, between its own sounds, while held or kinematic, and when the other object has just sounded.
class CollisionSound : public engine::MonoBehaviour {
public:
    /// Settings of one component, or shared through a CollisionSoundConfig asset.
    struct Config {
        float timeThreshold = 0.2f;                ///< seconds between two sounds of one component
        float minVelocity = 0.1f;                  ///< metres per second a hit must exceed
        engine::Vector2 volumeRange{0.25f, 1.0f};  ///< lowest and highest volume
        std::vector<std::shared_ptr<engine::AudioClip>> collisionAudio;  ///< clips to pick from

        ENGINE_FIELDS(Config, timeThreshold, minVelocity, volumeRange)
    };

    /// Seconds after start during which nothing plays.
    static constexpr float INITIAL_SILENCE_TIME = 1.0f;

    CollisionSound() = default;

    engine::Ref<IHeldItem> grabbable;          ///< may be empty
    engine::Ref<engine::Rigidbody> rigidbody;  ///< needed when muteWhenKinematic is on
    std::shared_ptr<engine::AudioMixerGroup> outputMixerGroup;
    bool muteWhenKinematic = true;
    bool muteWhenGrabbed = true;
    std::shared_ptr<CollisionSoundConfig> sharedConfig;  ///< wins over ownConfig when set
    Config ownConfig;

    ENGINE_FIELDS(CollisionSound, muteWhenKinematic, muteWhenGrabbed, ownConfig)

    /// The shared asset's config when one is set, else ownConfig.
    const Config& ResolveConfig() const;
    /// True within timeThreshold seconds of game time after this component's last sound.
    bool HasPlayedSoundRecently() const;
    /// The player made at start (null before).
    engine::AudioSource* Player() const { return _audioSource.Get(); }

    void OnCreated() override;
    void OnEnabled() override;
    void OnStarted() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Ref<engine::AudioSource> _audioSource;
    float _startTime = 0.0f;
    float _lastPlayedSoundTime = std::numeric_limits<float>::lowest();
    bool _warnedMissingBody = false;
};

}  // namespace Game::Utils
