/*
 * Turns physics hits into impact sounds. OnStarted builds a child object with an audio source;
 * OnCollisionEnter sends a hit through a chain of mutes, derives the volume from the impact speed
 * and plays a random clip on that source. The time of the last sound is the shared state: it
 * spaces out a component's own sounds, and the component on the other object reads it so that a
 * pair of sounding props does not play twice.
 */
#include "core/utils/CollisionSound.h"

#include <algorithm>
#include <span>
#include <stdexcept>

#include "core/utils/CollisionSoundConfig.h"
#include "core/utils/IHeldItem.h"
#include "core/utils/RandomUtils.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace Game::Utils {

const CollisionSound::Config& CollisionSound::ResolveConfig() const {
    return sharedConfig ? sharedConfig->config : ownConfig;
}

// Before the first enabling the stamp is the lowest float, so the difference is huge and this
// reads false.
bool CollisionSound::HasPlayedSoundRecently() const {
    return engine::Time::Now() - _lastPlayedSoundTime < ResolveConfig().timeThreshold;
}

void CollisionSound::OnCreated() {
    if (ResolveConfig().collisionAudio.empty())
        throw std::runtime_error("No audio clips set for the CollisionSound config: " + GetGameObject()->Name());
}

// Enabling counts as a sound: hits in the next timeThreshold seconds stay mute, also for another
// prop that hits this one.
void CollisionSound::OnEnabled() { _lastPlayedSoundTime = engine::Time::Now(); }

void CollisionSound::OnStarted() {
    _startTime = engine::Time::Now();
    engine::GameObject* sfx = engine::GameObject::Create("SfxCollision", GetTransform());
    sfx->GetTransform()->SetLocalPosition(engine::Vector3::Zero());
    auto* source = sfx->AddComponent<engine::AudioSource>();
    source->SetOutputAudioMixerGroup(outputMixerGroup);
    source->SetPlayOnAwake(false);
    source->SetLoop(false);
    source->SetPriority(128);
    source->SetPitch(1);
    source->SetPanStereo(0);
    source->SetSpatialBlend(1);
    source->SetReverbZoneMix(1);
    source->SetDopplerLevel(1);
    source->SetSpread(0);
    source->SetRolloffMode(engine::AudioRolloffMode::Logarithmic);
    source->SetMinDistance(1);
    source->SetMaxDistance(300);
    _audioSource = source;
}

void CollisionSound::OnCollisionEnter(const engine::Collision& collision) {
    const float now = engine::Time::Now();
    if (muteWhenKinematic) {
        if (engine::Rigidbody* body = rigidbody.Get()) {
            if (body->IsKinematic()) return;
        } else if (!_warnedMissingBody) {
            // Without the body the kinematic test cannot run; the hit is treated as from a moving body.
            _warnedMissingBody = true;
            engine::Log::Warning(
                    "CollisionSound on " + GetGameObject()->Name() +
                            " mutes when kinematic but has no rigidbody set; set one or turn muteWhenKinematic off",
                    this);
        }
    }
    IHeldItem* held = grabbable.Get();
    if (muteWhenGrabbed && held != nullptr && held->BeingHeld()) return;

    const Config& config = ResolveConfig();
    // OnCreated checked the clips, but sharedConfig can be replaced later, and then there might be
    // nothing to pick from.
    if (config.collisionAudio.empty()) return;
    if (now - _startTime < INITIAL_SILENCE_TIME || now - _lastPlayedSoundTime < config.timeThreshold) return;

    const float speed = collision.relativeVelocity.Magnitude();
    bool otherPlayedRecently = false;
    if (collision.collider != nullptr) {
        auto* other = collision.collider->GetGameObject()->GetComponent<CollisionSound>();
        otherPlayedRecently = other != nullptr && other != this && other->HasPlayedSoundRecently();
    }

    float volume;
    if (speed > config.minVelocity) {
        // Speed 3 gives 0.3; speed 1 gives 0.1, raised to the default floor of 0.25. The inner max
        // keeps the upper bound from falling below the lower one, which std::clamp does not allow.
        volume = std::clamp(speed / 10.0f, config.volumeRange.x, std::max(config.volumeRange.x, config.volumeRange.y));
    } else if (muteWhenGrabbed) {
        return;
    } else if (held != nullptr && held->BeingHeld()) {
        // A slow hit sounds only here: the item is held and muteWhenGrabbed is off.
        volume = config.volumeRange.x;
    } else {
        return;
    }
    if (otherPlayedRecently) return;

    engine::AudioSource* source = _audioSource.Get();
    if (source == nullptr) return;  // hit before start or after the player was removed
    if (source->IsPlaying()) source->Stop();
    source->SetClip(RandomUtils::GetRandom(std::span<const std::shared_ptr<engine::AudioClip>>(config.collisionAudio)));
    source->SetPitch(engine::Time::TimeScale());
    source->SetVolume(volume);
    source->Play();
    // Stamped only when a clip plays, so rejected hits do not prolong the silence.
    _lastPlayedSoundTime = now;
}

}  // namespace Game::Utils
