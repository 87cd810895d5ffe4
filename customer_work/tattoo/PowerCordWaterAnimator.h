#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Coroutine.h"

namespace engine {
class Renderer;
}

namespace Game {

/// Fades the wave effect of a cable's material ("_WaveAmplitude") in and out over `duration`.
class PowerCordWaterAnimator : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Renderer> cordRenderer;
    float duration = 1.0f;  ///< seconds

    /// Animates the amplitude to 1 (only while active and enabled); replaces a running animation.
    void Activate();
    /// Animates the amplitude to 0 (only while active and enabled); replaces a running animation.
    void Deactivate();
    /// Sets the amplitude at once.
    void SetAmplitude(float value);

    void OnEnabled() override;

    ENGINE_FIELDS(PowerCordWaterAnimator, cordRenderer, duration)

private:
    void AnimateTo(float end);
    engine::Routine Animate(float end);
    float Amplitude();

    bool _started = false;
    engine::Coroutine instance;
};

}  // namespace Game
