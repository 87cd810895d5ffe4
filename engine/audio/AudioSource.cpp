/*
 * Keeps the playback state of a source and works out how loud it is heard. Play, Stop and the
 * scheduling calls only set flags, positions and times; Advance then moves the main clip and the
 * one-shots forward and ends them. A source joins the audio system when enabled and leaves it when
 * disabled or destroyed.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/detail/AudioSystem.h"
#include "engine/core/Transform.h"

namespace engine {

AudioSource::~AudioSource() {
    if (auto* system = detail::AudioSystem::Find()) system->RemoveSource(*this);
}

void AudioSource::OnEnabled() {
    detail::AudioSystem::Get().AddSource(*this);
    // The flag limits this to the first enabling. It is set even when there was no clip, so a clip
    // assigned later does not start by itself on a second enabling.
    if (_playOnAwake && !_awoke && _clip) Play();
    _awoke = true;
}

void AudioSource::OnDisabled() {
    // A disabled source falls silent and forgets its position, as if stopped.
    Stop();
    if (auto* system = detail::AudioSystem::Find()) system->RemoveSource(*this);
}

// Rewinds but leaves the playing flag alone, so a playing source goes on with the new clip from
// its start.
void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    _clip = std::move(clip);
    _position = 0;
}

// NaN is replaced before clamping because it compares neither below nor above the limits and would
// slip through.
void AudioSource::SetVolume(float v) { _volume = std::clamp(std::isnan(v) ? 0.0f : v, 0.0f, 1.0f); }
void AudioSource::SetPitch(float p) { _pitch = std::clamp(std::isnan(p) ? 1.0f : p, -3.0f, 3.0f); }
void AudioSource::SetPriority(int p) { _priority = std::clamp(p, 0, 256); }
void AudioSource::SetPanStereo(float pan) { _panStereo = std::clamp(pan, -1.0f, 1.0f); }
void AudioSource::SetSpatialBlend(float blend) { _spatialBlend = std::clamp(blend, 0.0f, 1.0f); }
void AudioSource::SetMinDistance(float d) { _minDistance = std::max(0.0f, d); }
void AudioSource::SetMaxDistance(float d) { _maxDistance = std::max(0.0f, d); }

void AudioSource::Play() {
    _playing = _clip != nullptr;
    _paused = false;
    // A negative pitch plays backwards, so it starts at the end: at 2.0 for a two-second clip.
    _position = _pitch < 0 && _clip ? _clip->Length() : 0.0;
    _scheduledStart.reset();
    _scheduledEnd.reset();
}

void AudioSource::PlayDelayed(float delay) {
    auto* system = detail::AudioSystem::Find();
    PlayScheduled((system != nullptr ? system->dspTime : 0.0) + std::max(0.0f, delay));
}

void AudioSource::PlayScheduled(double dspTime) {
    Play();
    // Must follow Play, which clears any earlier schedule.
    _scheduledStart = dspTime;
}

void AudioSource::SetScheduledStartTime(double dspTime) {
    if (_playing) _scheduledStart = dspTime;
}

void AudioSource::SetScheduledEndTime(double dspTime) {
    if (_playing) _scheduledEnd = dspTime;
}

void AudioSource::Stop() {
    _playing = false;
    _paused = false;
    _position = 0;
    _scheduledStart.reset();
    _scheduledEnd.reset();
    _oneShots.clear();
}

void AudioSource::Pause() {
    if (_playing) _paused = true;
}

void AudioSource::UnPause() { _paused = false; }

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip || !IsActiveAndEnabled()) return;
    _oneShots.push_back({std::move(clip), 0.0, std::max(0.0f, volumeScale)});
}

bool AudioSource::IsPlaying() const { return !_paused && (_playing || !_oneShots.empty()); }

void AudioSource::SetTime(float seconds) {
    double length = _clip ? _clip->Length() : 0.0;
    _position = std::clamp(static_cast<double>(seconds), 0.0, length);
}

float AudioSource::DistanceGain(const AudioListener* listener) const {
    if (listener == nullptr || _spatialBlend <= 0) return 1.0f;
    float d = (GetTransform()->Position() - listener->GetTransform()->Position()).Magnitude();
    // Past the maximum distance the fade stops: with 1 and 500 the inverse gain goes no lower than
    // 1/500. The inner max keeps the limit from falling below the minimum distance.
    d = std::min(d, std::max(_maxDistance, _minDistance));
    float attenuation = 1.0f;
    if (_rolloff == AudioRolloffMode::Linear) {
        float span = _maxDistance - _minDistance;
        // With distances 2 and 20, a source 11 away gets 1 - 9/18 = 0.5. A span of zero or less
        // gives full gain instead of a division by it.
        attenuation = span > 0 ? std::clamp(1.0f - (d - _minDistance) / span, 0.0f, 1.0f) : 1.0f;
    } else {
        // Inverse distance beyond the minimum distance: half the amplitude at twice the distance.
        attenuation = d > _minDistance && d > 0 ? _minDistance / d : 1.0f;
    }
    // Blends between 1 and the attenuation: 0.5 at a blend of 0.5 gives 0.75.
    return 1.0f + (attenuation - 1.0f) * _spatialBlend;
}

float AudioSource::EffectiveGain() const { return EffectiveGain(AudioListener::Current()); }

float AudioSource::EffectiveGain(const AudioListener* listener) const {
    if (_mute) return 0.0f;
    auto* system = detail::AudioSystem::Find();
    float gain = _volume * (system != nullptr ? system->listenerVolume : 1.0f);
    if (_group) gain *= _group->EffectiveGain();
    return gain * DistanceGain(listener);
}

// dspNow is the clock at the end of the step of dt seconds. One-shots move before the main clip is
// looked at, since the returns below would otherwise skip them.
void AudioSource::Advance(double dt, double dspNow) {
    if (_paused) return;
    // One-shots start at 0 and end at their length, so they run forward even when the pitch is
    // negative.
    double speed = std::fabs(_pitch);
    for (auto& v : _oneShots) v.position += dt * speed;
    _oneShots.erase(std::remove_if(_oneShots.begin(), _oneShots.end(),
                                   [](const Voice& v) { return !v.clip || v.position >= v.clip->Length(); }),
                    _oneShots.end());
    if (!_playing || !_clip) return;
    if (_scheduledEnd && dspNow >= *_scheduledEnd) {
        _playing = false;
        _position = 0;
        _scheduledEnd.reset();
        return;
    }
    if (_scheduledStart) {
        if (dspNow <= *_scheduledStart) return;
        // Only the part of the frame after the start time counts.
        dt = std::min(dt, dspNow - *_scheduledStart);
        _scheduledStart.reset();
    }
    double length = _clip->Length();
    _position += dt * _pitch;
    if (_position >= length || _position < 0) {
        if (_loop && length > 0) {
            // fmod keeps the sign, so the length is added and the result wrapped again: with
            // length 2, -0.5 becomes 1.5 and 4.5 becomes 0.5.
            _position = std::fmod(std::fmod(_position, length) + length, length);
        } else {
            _playing = false;
            _position = 0;
        }
    }
}

}  // namespace engine
