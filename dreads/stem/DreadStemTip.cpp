/*
 * Switches a tip between two holders, a grabbing hand and a manual poser, and reports the changes
 * through the start and stop events. A takeover ends the other pose first, so listeners hear its
 * stop before the new start. A shared flag, lowered around takeovers and ForceReleasePoser,
 * travels with the stop event and tells listeners that gluing is not allowed.
 */
#include "dreads/stem/DreadStemTip.h"

#include "customer_work/feedback/GrabbableFeedback.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/Grabber.h"

namespace Game {

void DreadStemTip::OnCreated() {
    GrabbableEvents::OnCreated();
    if (!grabbable) grabbable = GetComponent<Voq::Grabbable>();
}

Voq::Grabbable* DreadStemTip::Grabbable() const { return grabbable.Get(); }

bool DreadStemTip::IsPosedByGrabber() const {
    const Voq::Grabbable* g = grabbable.Get();
    return g && g->BeingHeld;
}

void DreadStemTip::OnGrab(Voq::Grabber* grabber) {
    GrabbableEvents::OnGrab(grabber);
    _programmaticAllowGlueTip = false;
    ResetManualPoser();
    _programmaticAllowGlueTip = true;
    onStartPosing.Invoke(PoserType::Grabber);
}

void DreadStemTip::OnRelease() {
    GrabbableEvents::OnRelease();
    onStopPosing.Invoke(PoserType::Grabber, _programmaticAllowGlueTip);
}

void DreadStemTip::OnBecomesClosestGrabbable(Voq::ControllerHand hand) {
    GrabbableEvents::OnBecomesClosestGrabbable(hand);
    onBecomeGrabTarget.Invoke(hand);
}

void DreadStemTip::OnNoLongerClosestGrabbable(Voq::ControllerHand hand) {
    GrabbableEvents::OnNoLongerClosestGrabbable(hand);
    onNoLongerGrabTarget.Invoke(hand);
}

void DreadStemTip::SetManualPoser(IManualPoser* poser) {
    // Also covers null when no poser is set, so neither case raises events.
    if (poser == _manualPoser) return;
    ResetManualPoser();
    if (!poser) return;
    if (IsPosedByGrabber()) {
        // OnRelease reads the flag, so the release has to run inside TryRelease, before the flag
        // is raised again.
        _programmaticAllowGlueTip = false;
        ResetGrabPoser();
        _programmaticAllowGlueTip = true;
    }
    _manualPoser = poser;
    poser->OnBeginPosing(this);
    if (auto* g = grabbable.Get()) g->SetEnabled(false);
    onStartPosing.Invoke(PoserType::Manual);
}

void DreadStemTip::ResetManualPoser() {
    if (!_manualPoser) return;
    IManualPoser* poser = _manualPoser;
    // The poser is still set during this call, so IsManuallyPosed is true here but false for the
    // stop listeners.
    poser->OnEndPosing(this);
    _manualPoser = nullptr;
    onStopPosing.Invoke(PoserType::Manual, _programmaticAllowGlueTip);
    if (auto* g = grabbable.Get()) g->SetEnabled(true);
}

void DreadStemTip::ResetGrabPoser() {
    auto* g = grabbable.Get();
    if (!g) return;
    if (Voq::Grabber* grabber = g->GetPrimaryGrabber()) grabber->TryRelease();
}

void DreadStemTip::ForceReleasePoser() {
    _programmaticAllowGlueTip = false;
    ResetGrabPoser();
    ResetManualPoser();
    _programmaticAllowGlueTip = true;
}

void DreadStemTip::OnDisabled() {
    ResetGrabPoser();
    ResetManualPoser();
    // ResetManualPoser enables the grabbable just when a poser was set; this line covers the other
    // case.
    if (auto* g = grabbable.Get()) g->SetEnabled(true);
}

}  // namespace Game
