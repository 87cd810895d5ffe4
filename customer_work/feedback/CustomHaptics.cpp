/*
 * Sends controller pulses to the hand that last grabbed the item, singly or as a buzz run by a
 * coroutine. A flag keeps the buzz loop going, and the coroutine handle prevents a second loop.
 * Release stops the buzz but keeps the remembered hand.
 */
#include "customer_work/feedback/CustomHaptics.h"

#include "engine/routine/Wait.h"
#include "vr_framework/grab/GrabbableSceneEvents.h"
#include "vr_framework/grab/Grabber.h"
#include "vr_framework/input/InputBridge.h"

namespace Game {

void CustomHaptics::OnStarted() {
    if (auto* events = GetComponent<Voq::GrabbableSceneEvents>()) {
        engine::Ref<CustomHaptics> self(this);
        _releaseListener = events->onRelease.AddListener([self] {
            if (CustomHaptics* h = self.Get()) h->StopContinuousHaptic();
        });
        // Kept as a plain component reference and cast back on destruction to remove the listener.
        _releaseSource = events;
    }
}

void CustomHaptics::OnDestroyed() {
    if (auto* events = dynamic_cast<Voq::GrabbableSceneEvents*>(_releaseSource.Get()))
        events->onRelease.RemoveListener(_releaseListener);
}

void CustomHaptics::OnGrab(Voq::Grabber* grabber) { _currGrabber = grabber; }

void CustomHaptics::DoHaptics() {
    Voq::Grabber* g = _currGrabber.Get();
    auto* bridge = Voq::InputBridge::ExistingInstance();
    if (g && bridge) bridge->VibrateController(VibrateFrequency, VibrateAmplitude, VibrateDuration, g->HandSide);
}

void CustomHaptics::DoContinuousHaptic() {
    // Set before the routine starts, because Buzz tests it on entry. Repeated calls leave a
    // running buzz and its rhythm alone.
    _doHaptics = true;
    if (_hapticsRoutine.IsRunning()) return;
    _hapticsRoutine = StartCoroutine(Buzz());
}

void CustomHaptics::StopContinuousHaptic() {
    _doHaptics = false;
    StopCoroutine(_hapticsRoutine);
    _hapticsRoutine = {};
}

engine::Routine CustomHaptics::Buzz() {
    while (_doHaptics) {
        // Looked up again on every pass, so a change of hand takes effect at the next pulse;
        // without a hand the loop keeps waiting silently.
        Voq::Grabber* g = _currGrabber.Get();
        auto* bridge = Voq::InputBridge::ExistingInstance();
        if (g && bridge)
            bridge->VibrateController(VibrateFrequency, VibrateAmplitude, continuousHapticPeriod, g->HandSide);
        // A period of 0 would pulse every frame; keep at least one frame between pulses.
        if (continuousHapticPeriod > 0.0f)
            co_await engine::Wait::Seconds(continuousHapticPeriod);
        else
            co_await engine::Wait::NextFrame();
    }
    _hapticsRoutine = {};
}

}  // namespace Game
