#pragma once

#include "engine/content/JsonMapper.h"
#include "vr_framework/grab/GrabbableEvents.h"

namespace Voq {

/// A grabbable that acts instead of being held: a grab drops it from the hand at once and raises OnGrabEvent with
/// the grabber, at most once per minTimeBetweenGrabs. A snap zone that hands out its item wires it to GrabEquipped.
class GrabAction : public GrabbableEvents {
public:
    GrabberEvent OnGrabEvent;
    float minTimeBetweenGrabs = 0.2f;

    void OnGrab(Grabber* grabber) override;

    ENGINE_FIELDS(GrabAction, OnGrabEvent, minTimeBetweenGrabs)

private:
    float _lastGrabTime = -1.0f;
};

/// Grabbed by a hand as soon as it becomes that hand's closest near candidate.
class AutoGrabGrabbable : public GrabbableEvents {
public:
    using GrabbableEvents::OnBecomesClosestGrabbable;
    void OnBecomesClosestGrabbable(Grabber* touchingGrabber) override;
};

}  // namespace Voq
