/*
 * Turns trigger contacts of a hand into the state Bow reads each frame: ClosestGrabber, and
 * CanGrabArrow for an empty hand. Colliders without a Grabber on the same object are ignored.
 */
#include "vr_samples/combat/ArrowGrabArea.h"

#include "engine/physics/Collider.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/Grabber.h"
#include "vr_samples/combat/Arrow.h"
#include "vr_samples/combat/Bow.h"

namespace Voq::Samples {

void ArrowGrabArea::OnStarted() {
    if (!theBow) theBow = GetComponentInParent<Bow>();
}

void ArrowGrabArea::OnTriggerEnter(engine::Collider& other) {
    Bow* bow = theBow.Get();
    Grabber* hand = other.GetComponent<Grabber>();
    if (!bow || !hand) return;
    // Set before GrabArrow below, which takes the hand from this field and does nothing without
    // it.
    bow->ClosestGrabber = hand;
    if (!hand->HoldingItem()) {
        bow->CanGrabArrow = true;
    } else if (Arrow* arrow = hand->HeldGrabbable->GetComponent<Arrow>(); arrow && !bow->GrabbedArrow) {
        bow->GrabArrow(arrow);
    }
}

void ArrowGrabArea::OnTriggerExit(engine::Collider& other) {
    Bow* bow = theBow.Get();
    Grabber* hand = other.GetComponent<Grabber>();
    // Only the registered hand may clear the state, so the other hand passing through doesn't
    // disturb it.
    if (!bow || !hand || bow->ClosestGrabber.Get() != hand) return;
    bow->ClosestGrabber.Reset();
    bow->CanGrabArrow = false;
}

}  // namespace Voq::Samples
