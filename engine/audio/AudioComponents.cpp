/*
 * Describes the audio components to the component registry, pairing each content key with a getter
 * and setter or a method of the source. Loaded values pass through the same setters that code
 * uses, so their ranges hold for content too: a pitch of 5 in a scene file ends up as 3.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/AudioClipResources.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ComponentRegistry.h"

namespace engine {

// Call this before loading content that names these types. The strings are the keys that content
// files use, so changing one breaks the scenes that contain it. The clip property also relies on
// the AudioClipResources.h include, which supplies the loader that turns a resource name into a
// clip.
void RegisterAudioComponents() {
    ComponentRegistry::RegisterEnum<AudioRolloffMode>("AudioRolloffMode");
    // Mixer groups are made by code (they are not content resources), so the output group is not a field.
    ComponentRegistry::Register<AudioSource>("AudioSource")
            .Property("clip", &AudioSource::Clip, &AudioSource::SetClip)
            .Property("volume", &AudioSource::Volume, &AudioSource::SetVolume)
            .Property("pitch", &AudioSource::Pitch, &AudioSource::SetPitch)
            .Property("loop", &AudioSource::Loop, &AudioSource::SetLoop)
            .Property("mute", &AudioSource::Mute, &AudioSource::SetMute)
            .Property("playOnAwake", &AudioSource::PlayOnAwake, &AudioSource::SetPlayOnAwake)
            .Property("priority", &AudioSource::Priority, &AudioSource::SetPriority)
            .Property("panStereo", &AudioSource::PanStereo, &AudioSource::SetPanStereo)
            .Property("spatialBlend", &AudioSource::SpatialBlend, &AudioSource::SetSpatialBlend)
            .Property("reverbZoneMix", &AudioSource::ReverbZoneMix, &AudioSource::SetReverbZoneMix)
            .Property("dopplerLevel", &AudioSource::DopplerLevel, &AudioSource::SetDopplerLevel)
            .Property("spread", &AudioSource::Spread, &AudioSource::SetSpread)
            .Property("rolloffMode", &AudioSource::RolloffMode, &AudioSource::SetRolloffMode)
            .Property("minDistance", &AudioSource::MinDistance, &AudioSource::SetMinDistance)
            .Property("maxDistance", &AudioSource::MaxDistance, &AudioSource::SetMaxDistance)
            .Method("Play", &AudioSource::Play)
            .Method("Stop", &AudioSource::Stop)
            .Method("Pause", &AudioSource::Pause)
            .Method("UnPause", &AudioSource::UnPause);
    // The listener's volume and pause are global, not per component: it has no fields.
    ComponentRegistry::Register<AudioListener>("AudioListener");
}

}  // namespace engine
