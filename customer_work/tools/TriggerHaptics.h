#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/routine/Coroutine.h"
#include "vr_framework/grab/GrabbableHaptics.h"
#include "vr_framework/input/InputEnums.h"

namespace Game {

/// Controller vibration of the salon's buttons and keyboard: a continuous buzz (a pulse every
/// continuousHapticPeriod) or one pulse, to the hand the caller names in currentHand before each use. The hand is
/// fixed when a buzz starts. The framework's grab, pickup and collision pulses are inherited.
class TriggerHaptics : public Voq::GrabbableHaptics {
public:
    float continuousHapticPeriod = 0.2f;
    Voq::ControllerHand currentHand = Voq::ControllerHand::None;

    void DoContinuousHaptic();
    void StopContinuousHaptic();
    void DoHapticFeedback();
    bool IsBuzzing() const { return doHaptics; }

    ENGINE_FIELDS_WITH_BASE(TriggerHaptics, Voq::GrabbableHaptics, continuousHapticPeriod)

private:
    engine::Routine Buzz(Voq::ControllerHand hand);
    void Pulse(Voq::ControllerHand hand, float duration);

    bool doHaptics = false;
    engine::Coroutine _buzz;
};

}  // namespace Game
