#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"

namespace Game {

/// A salon machine that puffs smoke and sound in a fixed rhythm: on (emission ramps up to 80 over lerpDuration),
/// then after timer seconds off (down to 0 over 0.5 s), and so on; the first puff comes 1.5 s after it is enabled.
class Exhaust final : public engine::MonoBehaviour {
public:
    static constexpr float MaxEmission = 80.0f;

    engine::Ref<engine::Animator> exhaustAnim;  ///< with the boolean "Active"
    engine::Ref<engine::ParticleSystem> particleSys;
    float lerpDuration = 1.0f;
    engine::Ref<engine::AudioSource> audioSource;
    bool running = true;
    bool toggleExhaust = true;  ///< the next toggle turns the exhaust on
    int timer = 3;              ///< seconds between toggles
    bool shouldDelay = true;

    /// On: the ramp up, "Active" true, the sound, the next toggle off. Off: the ramp down, "Active" false, the sound
    /// stopped, the next toggle on.
    void ToggleExhaust(bool toggle);

    void OnEnabled() override;

    ENGINE_FIELDS(Exhaust, exhaustAnim, particleSys, lerpDuration, audioSource, running, toggleExhaust, timer,
                  shouldDelay)

private:
    engine::Routine StartDelay();
    engine::Routine ExhaustCycle(int seconds);
    engine::Routine EmissionRate(bool up, float time);

    engine::Coroutine _ramp;
};

}  // namespace Game
