#pragma once

#include "engine/core/MonoBehaviour.h"

namespace engine {

/// The ears of the scene: 3D sources are heard from the enabled listener's pose. The static volume and pause act on
/// every source.
class AudioListener final : public Behaviour {
public:
    AudioListener() = default;
    /// Master volume 0..1.
    static float Volume();
    static void SetVolume(float volume);
    /// Whether all sound holds still.
    static bool Pause();
    static void SetPause(bool paused);
    /// The enabled listener, or null.
    static AudioListener* Current();
};

}  // namespace engine
