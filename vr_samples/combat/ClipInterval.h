#pragma once

#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"

namespace Voq::Samples {

/// Plays the part [from, to] seconds of the source's clip, pitched by the time scale (a stop first when it plays).
inline void PlayClipInterval(engine::AudioSource& source, float from, float to, float volume) {
    if (source.IsPlaying()) source.Stop();
    source.SetPitch(engine::Time::TimeScale());
    source.SetTime(from);
    source.SetVolume(volume);
    source.Play();
    source.SetScheduledEndTime(engine::AudioSettings::DspTime() + (to - from));
}

}  // namespace Voq::Samples
