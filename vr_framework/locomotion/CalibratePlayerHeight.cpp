/*
 * Sets the player controller's vertical offset to the gap between a wanted head height and the
 * measured camera height. Calibration runs shortly after start, when the input action performs or
 * on a direct call, and without a controller each of these does nothing.
 */
#include "vr_framework/locomotion/CalibratePlayerHeight.h"

#include "engine/routine/Wait.h"
#include "vr_framework/locomotion/VoqPlayerController.h"

namespace Voq {

void CalibratePlayerHeight::OnStarted() {
    if (CalibrateHeightAction) {
        CalibrateHeightAction->Enable();
        _actionSubscription =
                CalibrateHeightAction->OnPerformed.Subscribe([this](engine::InputAction&) { CalibrateHeight(); });
    }
    if (!PlayerController) PlayerController = GetGameObject()->GetComponentInChildren<VoqPlayerController>();
    if (CalibrateOnStart) StartCoroutine(CalibrateSoon());
}

void CalibratePlayerHeight::OnDestroyed() {
    // The subscribed callback captures this component, so it must not outlive it.
    if (CalibrateHeightAction) CalibrateHeightAction->OnPerformed.Unsubscribe(_actionSubscription);
}

engine::Routine CalibratePlayerHeight::CalibrateSoon() {
    co_await engine::Wait::Seconds(0.1f);
    // The offset has to be stored before calibration overwrites it, or ResetPlayerHeight would
    // restore the calibrated value.
    SetInitialOffset();
    CalibrateHeight(DesiredPlayerHeight);
}

void CalibratePlayerHeight::CalibrateHeight() { CalibrateHeight(DesiredPlayerHeight); }

void CalibratePlayerHeight::CalibrateHeight(float calibrateHeight) {
    // With a wanted height of 1.65 and a camera at 1.50 the offset becomes 0.15.
    if (PlayerController) PlayerController->CharacterControllerYOffset = calibrateHeight - GetCurrentPlayerHeight();
}

float CalibratePlayerHeight::GetCurrentPlayerHeight() const {
    return PlayerController ? PlayerController->CameraHeight : 0.0f;
}

void CalibratePlayerHeight::ResetPlayerHeight() {
    if (PlayerController) PlayerController->CharacterControllerYOffset = _initialOffset;
}

void CalibratePlayerHeight::SetInitialOffset() {
    if (PlayerController) _initialOffset = PlayerController->CharacterControllerYOffset;
}

}  // namespace Voq
