/*
 * Drives an audio source from the knob's three events: the start plays it, each rotation value
 * resumes or pauses it, and the stop ends it. The knob reports a value even while the finger
 * rests, which is what lets the sound pause during a touch.
 */
#include "customer_work/tattoo/AnalogueRegulatorSfx.h"

#include <cmath>

namespace Game {

void AnalogueRegulatorSfx::OnStarted() {
    AnalogueRegulator* knob = analogueRegulator.Get();
    if (!knob) return;
    _listened = knob;
    engine::Ref<AnalogueRegulatorSfx> self(this);
    _start = knob->OnRotationStart().AddListener([self] {
        if (auto* s = self.Get(); s && s->audioSource) s->audioSource->Play();
    });
    _rotation = knob->OnRotation().AddListener([self](float value) {
        auto* s = self.Get();
        if (!s || !s->audioSource) return;
        // The absolute value makes both directions count: with a threshold of 0.005, -0.02 resumes
        // the sound and 0.001 pauses it.
        if (std::abs(value) > s->angleDiffPauseThreshold)
            s->audioSource->UnPause();
        else
            s->audioSource->Pause();
    });
    _stop = knob->OnRotationStop().AddListener([self] {
        if (auto* s = self.Get(); s && s->audioSource) s->audioSource->Stop();
    });
}

void AnalogueRegulatorSfx::OnDestroyed() {
    if (AnalogueRegulator* knob = _listened.Get()) {
        knob->OnRotationStart().RemoveListener(_start);
        knob->OnRotation().RemoveListener(_rotation);
        knob->OnRotationStop().RemoveListener(_stop);
    }
}

}  // namespace Game
