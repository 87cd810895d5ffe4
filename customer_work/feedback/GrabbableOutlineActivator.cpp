/*
 * Turns the grab framework's hooks into flags (held, near candidate, remote candidate) and derives
 * from them whether the outline shows. Candidate hooks set their flag and then call UpdateOutline,
 * while the grab and release hooks only store the held state for the next update.
 */
#include "customer_work/feedback/GrabbableOutlineActivator.h"

#include "engine/core/GameObject.h"
#include "vr_framework/grab/Grabbable.h"

namespace Game {

void GrabbableOutlineActivator::OnCreated() {
    GrabbableEvents::OnCreated();
    _outline = GetComponent<QelOutline>();
}

// Candidate flags are dropped so that the update on the next enabling does not start from a hand
// that has since left. The held flag is kept.
void GrabbableOutlineActivator::OnDisabled() {
    _nearCandidate = false;
    _remoteCandidate = false;
}

void GrabbableOutlineActivator::OnGrab(Voq::Grabber* grabber) {
    GrabbableEvents::OnGrab(grabber);
    _grabbed = true;
}

void GrabbableOutlineActivator::OnRelease() {
    GrabbableEvents::OnRelease();
    _grabbed = false;
}

void GrabbableOutlineActivator::OnBecomesClosestGrabbable(Voq::ControllerHand hand) {
    GrabbableEvents::OnBecomesClosestGrabbable(hand);
    _nearCandidate = true;
    UpdateOutline();
}

void GrabbableOutlineActivator::OnNoLongerClosestGrabbable(Voq::ControllerHand hand) {
    GrabbableEvents::OnNoLongerClosestGrabbable(hand);
    _nearCandidate = false;
    UpdateOutline();
}

void GrabbableOutlineActivator::OnBecomesClosestRemoteGrabbable(Voq::ControllerHand hand) {
    GrabbableEvents::OnBecomesClosestRemoteGrabbable(hand);
    _remoteCandidate = true;
    UpdateOutline();
}

void GrabbableOutlineActivator::OnNoLongerClosestRemoteGrabbable(Voq::ControllerHand hand) {
    GrabbableEvents::OnNoLongerClosestRemoteGrabbable(hand);
    _remoteCandidate = false;
    UpdateOutline();
}

void GrabbableOutlineActivator::UpdateOutline() {
    if (!GetGameObject()->ActiveInHierarchy() || !Enabled()) return;
    Voq::Grabbable* grabbable = grab.Get();
    // Either candidate is enough: if the near one ends while the remote one holds, the outline
    // stays on without a flicker.
    const bool wanted = !_grabbed && (_nearCandidate || _remoteCandidate) && grabbable && grabbable->IsGrabbable();
    if (wanted == _outlineShown) return;
    _outlineShown = wanted;
    if (QelOutline* outline = _outline.Get()) outline->SetActive(wanted);
}

}  // namespace Game
