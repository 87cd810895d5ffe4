/*
 * Plays an impact sound for contacts that pass a series of checks. OnStarted gathers the
 * components and adds a spatial audio source if there is none; OnCollisionEnter then derives
 * volume from impact speed. RecentlyPlayedSound is shared between colliding objects: one handler
 * sets it, the other's handler reads it, and a coroutine clears it.
 */
#include "vr_framework/ui/CollisionSound.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/routine/Wait.h"
#include "vr_framework/grab/Grabbable.h"

namespace Voq {

void CollisionSound::OnStarted() {
    audioSource = GetComponent<engine::AudioSource>();
    if (!audioSource) {
        engine::AudioSource* source = GetGameObject()->AddComponent<engine::AudioSource>();
        source->SetSpatialBlend(1.0f);
        audioSource = source;
    }
    startTime = engine::Time::Now();
    col = GetComponent<engine::Collider>();
    grab = GetComponent<Grabbable>();
}

void CollisionSound::OnCollisionEnter(const engine::Collision& collision) {
    // Contacts in the first 0.2 s after the start stay silent, such as objects settling into
    // place.
    if (engine::Time::Now() - startTime < 0.2f) return;
    engine::Collider* own = col.Get();
    if (!own || !own->Enabled()) return;
    const float speed = collision.relativeVelocity.Magnitude();
    // Speed 5 gives 0.5, while speed 1 gives 0.1 and is raised to the default minimum of 0.25.
    // MinimumVolume must not exceed MaximumVolume, as std::clamp requires.
    float volume = std::clamp(speed / 10.0f, MinimumVolume, MaximumVolume);
    bool play = speed > 0.1f;
    // This volume is set after the clamp, so it may lie below MinimumVolume.
    if (!play && grab && grab->BeingHeld) {
        play = true;
        volume = 0.1f;
    }
    if (!play) return;
    if (collision.gameObject)
        if (const CollisionSound* other = collision.gameObject->GetComponent<CollisionSound>();
            other && other != this && other->RecentlyPlayedSound && other->CollisionAudio == CollisionAudio)
            return;
    engine::AudioSource* source = audioSource.Get();
    if (!source || !CollisionAudio) return;
    LastRelativeVelocity = speed;
    if (source->IsPlaying()) source->Stop();
    source->SetClip(CollisionAudio);
    source->SetPitch(engine::Time::TimeScale());
    source->SetVolume(volume);
    source->Play();
    RecentlyPlayedSound = true;
    // Restarting the timer keeps the flag up for the full time: after sounds at 0 and 0.08 s it
    // clears at about 0.18 s, not 0.1 s.
    StopCoroutine(_clear);
    _clear = StartCoroutine(ClearRecentlyPlayed());
}

engine::Routine CollisionSound::ClearRecentlyPlayed() {
    co_await engine::Wait::Seconds(0.1f);
    RecentlyPlayedSound = false;
}

}  // namespace Voq
