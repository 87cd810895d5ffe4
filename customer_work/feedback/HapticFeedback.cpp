/*
 * Passes the component's authored frequency, amplitude and duration to the input bridge as one
 * controller vibration.
 */
#include "customer_work/feedback/HapticFeedback.h"

#include "vr_framework/input/InputBridge.h"

namespace Game {

void HapticFeedback::Play(Voq::ControllerHand hand) {
    if (auto* input = Voq::InputBridge::ExistingInstance())
        input->VibrateController(vibrateFrequency, vibrateAmplitude, vibrateDuration, hand);
}

}  // namespace Game
