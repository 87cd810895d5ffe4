/*
 * Alternates the smoke, the animation and the sound between on and off. Enabling starts a cycle
 * coroutine that toggles, waits and repeats; each toggle starts a separate ramp coroutine and
 * flips the flag that the cycle passes next.
 */
#include "core/session/Exhaust.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/routine/Wait.h"

namespace Game {

void Exhaust::OnEnabled() {
    if (shouldDelay) {
        shouldDelay = false;
        StartCoroutine(StartDelay());
    } else {
        StartCoroutine(ExhaustCycle(timer));
    }
}

engine::Routine Exhaust::StartDelay() {
    co_await engine::Wait::Seconds(1.5f);
    co_await ExhaustCycle(timer);
}

engine::Routine Exhaust::ExhaustCycle(int seconds) {
    while (running) {
        ToggleExhaust(toggleExhaust);
        co_await engine::Wait::Seconds(static_cast<float>(seconds));
    }
}

void Exhaust::ToggleExhaust(bool toggle) {
    StopCoroutine(_ramp);
    _ramp = StartCoroutine(EmissionRate(toggle, toggle ? lerpDuration : 0.5f));
    if (exhaustAnim) exhaustAnim->SetBool("Active", toggle);
    if (audioSource) {
        if (toggle)
            audioSource->Play();
        else
            audioSource->Stop();
    }
    toggleExhaust = !toggle;
}

engine::Routine Exhaust::EmissionRate(bool up, float time) {
    float elapsed = 0.0f;
    while (elapsed < lerpDuration) {
        // Clamped because the loop lasts lerpDuration while time can be shorter: switching off
        // with lerpDuration 1, p reaches 1 at 0.5 s and the rate then stays at 0.
        const float p = engine::Mathf::Clamp01(elapsed / time);
        if (particleSys) particleSys->SetEmissionRateOverTime(MaxEmission * (up ? p : 1.0f - p));
        elapsed += engine::Time::DeltaTime();
        co_await engine::Wait::NextFrame();
    }
}

}  // namespace Game
