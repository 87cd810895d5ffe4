/*
 * Works out once per frame what the grab button may do and raises an event when the answer
 * changes. Evaluate derives the state afresh from the grabber found at start, and OnFrame compares
 * it with the last one, so listeners are not called on frames without a change.
 */
#include "mobile/tools/MobileGrabberStateController.h"

#include "mobile/input/MobileController.h"
#include "mobile/input/MobilePlayer.h"
#include "mobile/tools/ActiveToolHolder.h"
#include "mobile/tools/MobileGrabber.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/GrabbablesInTrigger.h"

namespace Game::Mobile {

void MobileGrabberStateController::OnStarted() {
    if (MobileController* c = MobileController::Instance())
        if (MobilePlayer* p = c->Player()) _mobileGrabber = p->GetMobileGrabber();
    if (!_mobileGrabber) _mobileGrabber = GetComponent<MobileGrabber>();
}

// The order matters: a held tool wins over anything hovered. A hovered grabbable counts only when
// the camera tutorial is inactive and the pick-tool tutorial admits that object. A held prop has
// no influence.
MobileGrabberState MobileGrabberStateController::Evaluate() const {
    const MobileGrabber* grabber = _mobileGrabber.Get();
    if (!grabber) return MobileGrabberState::Idle;
    if (const ActiveToolHolder* tools = grabber->ToolHolder(); tools && tools->Hold())
        return MobileGrabberState::ToolGrabbed;
    const Voq::GrabbablesInTrigger* trigger = grabber->GrabbablesInTrigger();
    const Voq::Grabbable* hovered = trigger ? trigger->ClosestRemoteGrabbable.Get() : nullptr;
    if (hovered && !MobileController::RotateCameraTutorialActive() &&
        MobileController::PassesPickToolTutorial(hovered->GetGameObject()))
        return MobileGrabberState::ReadyForGrab;
    return MobileGrabberState::Idle;
}

void MobileGrabberStateController::OnFrame() {
    const MobileGrabberState next = Evaluate();
    // The state begins as None, which Evaluate does not return, so the first frame raises an event
    // even when the result is Idle.
    if (next == _currentState) return;
    _currentState = next;
    _onStateChanged.Invoke(next);
}

}  // namespace Game::Mobile
