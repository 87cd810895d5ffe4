/*
 * Switches the eye objects and starts bursts of tears: EmitTears gates on game time, then hands
 * each tear effect to EmitTearsWithDelay, which schedules its particles singly.
 */
#include "core/customers/SquintingEyes.h"

#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/tween/Tween.h"

namespace Game {

void SquintingEyes::SetActive(bool active) {
    for (auto& eye : eyes)
        if (eye) eye->SetActive(active);
}

void SquintingEyes::EmitTears() {
    const float now = engine::Time::Now();
    if (now < _nextEmission) return;
    // With the defaults, a burst may start after 0.15 s while delays of up to 0.2 s from the last
    // one still run.
    _nextEmission = now + delayBeforeEmitNextTears;
    ++_bursts;
    for (auto& tear : tears)
        if (tear) EmitTearsWithDelay(*tear);
}

void SquintingEyes::EmitTearsWithDelay(engine::ParticleSystem& tearFx) {
    engine::Ref<engine::ParticleSystem> fx(&tearFx);
    for (int i = 0; i < emitTearsAmount; ++i) {
        const float delay = engine::Random::Range(minEmitTearDelay, maxEmitTearDelay);
        engine::Tween::DelayedCall(delay, [fx] {
            if (fx) fx->Emit(1);
        }).SetLink(this);
    }
}

}  // namespace Game
