#include "customer_work/tools/TriggerHaptics.h"

#include "engine/routine/Wait.h"
#include "vr_framework/input/InputBridge.h"

namespace Game {

void TriggerHaptics::Pulse(Voq::ControllerHand hand, float duration) {
    if (Voq::InputBridge* bridge = input.Get())
        bridge->VibrateController(VibrateFrequency, VibrateAmplitude, duration, hand);
}

void TriggerHaptics::DoContinuousHaptic() {
    doHaptics = true;
    // One buzz at a time: a second start replaces the running routine instead of doubling the pulses.
    StopCoroutine(_buzz);
    _buzz = StartCoroutine(Buzz(currentHand));
}

void TriggerHaptics::StopContinuousHaptic() { doHaptics = false; }

void TriggerHaptics::DoHapticFeedback() { Pulse(currentHand, VibrateDuration); }

engine::Routine TriggerHaptics::Buzz(Voq::ControllerHand hand) {
    for (;;) {
        if (!doHaptics) co_return;
        Pulse(hand, continuousHapticPeriod);
        co_await engine::Wait::Seconds(continuousHapticPeriod);
    }
}

}  // namespace Game
