/*
 * Forwards each overridden hook straight to one event member, within the hook call itself, so
 * listeners run synchronously and in the order the hooks arrive. Nothing is queued, filtered or
 * remembered between calls, apart from thisGrabber, which OnGrab sets. Because no hook checks for
 * a holder, a direct call raises its event whether or not the object is held.
 */
#pragma once

#include "engine/content/JsonMapper.h"
#include "vr_framework/grab/GrabbableEvents.h"

namespace Voq {

/// Turns every grab hook into an authored event object, so content can wire reactions without code. The phone
/// edition, which has no controller, calls OnTriggerDown and OnTriggerUp directly to switch a held tool on and off.
/// The closest-candidate hooks are relayed only in their ControllerHand form, so each change raises one event.
class GrabbableSceneEvents : public GrabbableEvents {
public:
    GrabberEvent onGrab;
    SimpleEvent onRelease;
    SimpleEvent onBecomesClosestGrabbable;
    SimpleEvent onNoLongerClosestGrabbable;
    SimpleEvent onBecomesClosestRemoteGrabbable;
    SimpleEvent onNoLongerClosestRemoteGrabbable;
    // The two float events carry the analog value exactly as the hook received it; no threshold is
    // applied here, so a listener that wants an on/off reaction should use the down and up events.
    FloatEvent onGrip;
    FloatEvent onTrigger;
    SimpleEvent onTriggerDown;
    SimpleEvent onTriggerUp;
    SimpleEvent onButton1;
    SimpleEvent onButton1Down;
    SimpleEvent onButton1Up;
    SimpleEvent onButton2;
    SimpleEvent onButton2Down;
    SimpleEvent onButton2Up;
    SimpleEvent onSnapZoneEnter;
    SimpleEvent onSnapZoneExit;
    SimpleEvent onRemoteGrabStart;
    SimpleEvent onRemoteGrabStop;

    using GrabbableEvents::OnBecomesClosestGrabbable;
    using GrabbableEvents::OnBecomesClosestRemoteGrabbable;
    using GrabbableEvents::OnNoLongerClosestGrabbable;
    using GrabbableEvents::OnNoLongerClosestRemoteGrabbable;

    void OnGrab(Grabber* grabber) override;
    // Leaves thisGrabber alone, so an onRelease listener can still read which hand held the object
    // last.
    void OnRelease() override { onRelease.Invoke(); }
    // Overriding one overload hides the base's others of the same name in C++. The using
    // declarations above bring the Grabber* forms back into scope.
    void OnBecomesClosestGrabbable(ControllerHand) override { onBecomesClosestGrabbable.Invoke(); }
    void OnNoLongerClosestGrabbable(ControllerHand) override { onNoLongerClosestGrabbable.Invoke(); }
    void OnBecomesClosestRemoteGrabbable(ControllerHand) override { onBecomesClosestRemoteGrabbable.Invoke(); }
    void OnNoLongerClosestRemoteGrabbable(ControllerHand) override { onNoLongerClosestRemoteGrabbable.Invoke(); }
    void OnGrip(float gripValue) override { onGrip.Invoke(gripValue); }
    void OnTrigger(float triggerValue) override { onTrigger.Invoke(triggerValue); }
    void OnTriggerDown() override { onTriggerDown.Invoke(); }
    void OnTriggerUp() override { onTriggerUp.Invoke(); }
    void OnButton1() override { onButton1.Invoke(); }
    void OnButton1Down() override { onButton1Down.Invoke(); }
    void OnButton1Up() override { onButton1Up.Invoke(); }
    void OnButton2() override { onButton2.Invoke(); }
    void OnButton2Down() override { onButton2Down.Invoke(); }
    void OnButton2Up() override { onButton2Up.Invoke(); }
    void OnSnapZoneEnter() override { onSnapZoneEnter.Invoke(); }
    void OnSnapZoneExit() override { onSnapZoneExit.Invoke(); }
    void OnRemoteGrabStart() override { onRemoteGrabStart.Invoke(); }
    void OnRemoteGrabStop() override { onRemoteGrabStop.Invoke(); }

    // Names all twenty events declared above. An event added to the class has to be added here
    // too, or the field mapping will not know about it.
    ENGINE_FIELDS(GrabbableSceneEvents, onGrab, onRelease, onBecomesClosestGrabbable, onNoLongerClosestGrabbable,
                  onBecomesClosestRemoteGrabbable, onNoLongerClosestRemoteGrabbable, onGrip, onTrigger, onTriggerDown,
                  onTriggerUp, onButton1, onButton1Down, onButton1Up, onButton2, onButton2Down, onButton2Up,
                  onSnapZoneEnter, onSnapZoneExit, onRemoteGrabStart, onRemoteGrabStop)
};

}  // namespace Voq
