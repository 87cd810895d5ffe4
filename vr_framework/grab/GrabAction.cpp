/*
 * Turns a grab into an event: the item is dropped first, so the hand is free when listeners run
 * and can take something else.
 */
#include "vr_framework/grab/GrabAction.h"

#include "engine/core/Time.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/Grabber.h"

namespace Voq {

void GrabAction::OnGrab(Grabber* grabber) {
    if (Grabbable* g = grab.Get()) g->DropItem(grabber, false, false);
    if (!grabber || grabber->HoldingItem() || grabber->RemoteGrabbingItem()) return;
    const float now = engine::Time::Now();
    // A refused grab leaves _lastGrabTime alone: with 0.2, grabs at 1.0, 1.1 and 1.25 fire at 1.0
    // and 1.25.
    if (_lastGrabTime >= 0.0f && now - _lastGrabTime < minTimeBetweenGrabs) return;
    _lastGrabTime = now;
    OnGrabEvent.Invoke(grabber);
}

void AutoGrabGrabbable::OnBecomesClosestGrabbable(Grabber* touchingGrabber) {
    if (touchingGrabber && grab) touchingGrabber->GrabGrabbable(grab.Get());
}

}  // namespace Voq
