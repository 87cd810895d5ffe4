#pragma once

#include <memory>

#include "engine/audio/AudioClipResources.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Coroutine.h"

namespace engine {
class AudioSource;
class Collider;
}  // namespace engine

namespace Voq {

class Grabbable;

/// The framework's impact sound: a contact plays CollisionAudio at a volume that grows with the impact speed and a
/// pitch that follows the time scale. A held object clicks softly at any speed; two objects that both carry one
/// play a single sound per impact.
class CollisionSound : public engine::MonoBehaviour {
public:
    std::shared_ptr<engine::AudioClip> CollisionAudio;
    float MinimumVolume = 0.25f;
    float MaximumVolume = 1.0f;
    bool RecentlyPlayedSound = false;
    float LastRelativeVelocity = 0.0f;

    /// The source the sound plays on.
    engine::AudioSource* Source() const { return audioSource.Get(); }

    void OnStarted() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    ENGINE_FIELDS(CollisionSound, CollisionAudio, MinimumVolume, MaximumVolume)

protected:
    engine::Ref<engine::AudioSource> audioSource;
    float startTime = 0.0f;
    engine::Ref<engine::Collider> col;
    engine::Ref<Grabbable> grab;

private:
    engine::Routine ClearRecentlyPlayed();
    engine::Coroutine _clear;
};

}  // namespace Voq
