#pragma once

#include "core/utils/VelocityTracker.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

namespace Game::Mobile {

/// The razor's shaving sound: while active it plays a new clip whenever the last one ended and the razor moves at
/// 0.05 m/s or more.
class RazorSFX final : public engine::MonoBehaviour {
public:
    engine::Ref<engine::AudioSource> audioSource;

    bool IsPlaying() const;
    bool IsActive() const { return _active; }
    /// Stops, plays a clip, becomes active.
    void Play(bool resetVelocity);
    /// Clears the speed history when asked and becomes inactive; a clip that plays goes on.
    void Stop(bool resetVelocity);

    void OnStarted() override;
    void OnFrame() override;

    ENGINE_FIELDS(RazorSFX, audioSource)

private:
    VelocityTracker _velocityTracker;
    bool _active = false;
};

}  // namespace Game::Mobile
