#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/content/EnumNames.h"
#include "engine/core/MonoBehaviour.h"

namespace engine {

class AudioClip;
class AudioListener;
class AudioMixerGroup;
namespace detail {
class AudioSystem;
}

/// How a 3D sound fades with distance.
enum class AudioRolloffMode { Logarithmic = 0, Linear = 1, Custom = 2 };
ENGINE_ENUM_NAMES(AudioRolloffMode, Logarithmic, Linear, Custom)

/// Plays clips. Playback advances with unscaled frame time times the pitch (so pausing game time does not stop
/// sound); a clip that ends without Loop stops, and IsPlaying turns false in that frame.
class AudioSource final : public Behaviour {
public:
    AudioSource() = default;
    ~AudioSource() override;

    /// The main clip.
    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    void SetClip(std::shared_ptr<AudioClip> clip);
    /// Group the sound is routed through (none: straight to the listener).
    const std::shared_ptr<AudioMixerGroup>& OutputAudioMixerGroup() const { return _group; }
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) { _group = std::move(group); }

    /// 0..1.
    float Volume() const { return _volume; }
    void SetVolume(float v);
    /// Playback speed factor (-3..3).
    float Pitch() const { return _pitch; }
    void SetPitch(float p);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    bool Mute() const { return _mute; }
    void SetMute(bool mute) { _mute = mute; }
    /// Whether the clip starts when the component is first enabled.
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool on) { _playOnAwake = on; }
    /// 0 (highest) .. 256.
    int Priority() const { return _priority; }
    void SetPriority(int p);
    /// -1 left .. 1 right.
    float PanStereo() const { return _panStereo; }
    void SetPanStereo(float pan);
    /// 0 plain 2D .. 1 fully 3D.
    float SpatialBlend() const { return _spatialBlend; }
    void SetSpatialBlend(float blend);
    float ReverbZoneMix() const { return _reverbZoneMix; }
    void SetReverbZoneMix(float mix) { _reverbZoneMix = mix; }
    float DopplerLevel() const { return _dopplerLevel; }
    void SetDopplerLevel(float level) { _dopplerLevel = level; }
    /// Degrees.
    float Spread() const { return _spread; }
    void SetSpread(float degrees) { _spread = degrees; }
    AudioRolloffMode RolloffMode() const { return _rolloff; }
    void SetRolloffMode(AudioRolloffMode mode) { _rolloff = mode; }
    /// Metres within which the sound is at full volume.
    float MinDistance() const { return _minDistance; }
    void SetMinDistance(float d);
    /// Metres beyond which it fades no further.
    float MaxDistance() const { return _maxDistance; }
    void SetMaxDistance(float d);

    /// Plays the clip from the start.
    void Play();
    /// Plays after delay seconds.
    void PlayDelayed(float delay);
    /// Plays when the audio clock reaches dspTime.
    void PlayScheduled(double dspTime);
    /// Moves a scheduled start.
    void SetScheduledStartTime(double dspTime);
    /// Stops the clip when the audio clock reaches dspTime.
    void SetScheduledEndTime(double dspTime);
    /// Stops the clip and every one-shot; the position returns to the start.
    void Stop();
    /// Holds the clip where it is.
    void Pause();
    /// Continues after Pause.
    void UnPause();
    /// Plays clip once over whatever plays, at volumeScale times the volume.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    /// True while the clip or a one-shot plays (a scheduled clip counts once scheduled).
    bool IsPlaying() const;
    /// Position in the clip, seconds.
    float Time() const { return static_cast<float>(_position); }
    /// Moves the position (clamped to the clip).
    void SetTime(float seconds);
    /// Gain the mix applies now: volume, mute, group, listener volume and 3D distance.
    float EffectiveGain() const;

    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class detail::AudioSystem;
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        double position = 0;  // seconds
        float volumeScale = 1;
    };
    void Advance(double dt, double dspNow);
    /// The gains as heard by listener (null: none, so no distance applies); the mix looks the listener up once.
    float EffectiveGain(const AudioListener* listener) const;
    float DistanceGain(const AudioListener* listener) const;

    std::shared_ptr<AudioClip> _clip;
    std::shared_ptr<AudioMixerGroup> _group;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _loop = false;
    bool _mute = false;
    bool _playOnAwake = true;
    bool _awoke = false;
    int _priority = 128;
    float _panStereo = 0.0f;
    float _spatialBlend = 0.0f;
    float _reverbZoneMix = 1.0f;
    float _dopplerLevel = 1.0f;
    float _spread = 0.0f;
    AudioRolloffMode _rolloff = AudioRolloffMode::Logarithmic;
    float _minDistance = 1.0f;
    float _maxDistance = 500.0f;

    bool _playing = false;
    bool _paused = false;
    double _position = 0;  // seconds into the clip
    std::optional<double> _scheduledStart;
    std::optional<double> _scheduledEnd;
    std::vector<Voice> _oneShots;
};

}  // namespace engine
