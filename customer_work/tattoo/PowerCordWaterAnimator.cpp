/*
 * Blends one float of the cord's material towards 1 or 0 in a coroutine. Activate and Deactivate
 * share AnimateTo, which stops the running blend before starting another, and the new blend sets
 * out from the amplitude it finds in the material.
 */
#include "customer_work/tattoo/PowerCordWaterAnimator.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Wait.h"

namespace Game {

namespace {
constexpr const char* kWaveAmplitude = "_WaveAmplitude";
}

void PowerCordWaterAnimator::OnEnabled() {
    // Only the first enabling starts the fade to 0.
    if (_started) return;
    _started = true;
    Deactivate();
}

void PowerCordWaterAnimator::Activate() { AnimateTo(1.0f); }
void PowerCordWaterAnimator::Deactivate() { AnimateTo(0.0f); }

void PowerCordWaterAnimator::AnimateTo(float end) {
    if (!IsActiveAndEnabled()) return;
    StopCoroutine(instance);
    instance = StartCoroutine(Animate(end));
}

float PowerCordWaterAnimator::Amplitude() {
    engine::Renderer* renderer = cordRenderer.Get();
    const auto material = renderer ? renderer->GetMaterial() : nullptr;
    return material ? material->GetFloat(kWaveAmplitude) : 0.0f;
}

void PowerCordWaterAnimator::SetAmplitude(float value) {
    if (engine::Renderer* renderer = cordRenderer.Get())
        if (const auto material = renderer->GetMaterial()) material->SetFloat(kWaveAmplitude, value);
}

engine::Routine PowerCordWaterAnimator::Animate(float end) {
    const float start = Amplitude();
    float t = 0.0f;
    // Time advances before the write, so the last pass goes beyond duration and the clamp lands on
    // end. With duration 0.5 and frames of 0.3 s the factors are 0.6, then 1.
    while (t <= duration) {
        t += engine::Time::DeltaTime();
        // Blended over `duration`, so any duration ends on the end value (a shorter one would stop midway if the
        // factor were the elapsed seconds).
        SetAmplitude(start + (end - start) * engine::Mathf::Clamp01(duration > 0.0f ? t / duration : 1.0f));
        co_await engine::Wait::NextFrame();
    }
}

}  // namespace Game
