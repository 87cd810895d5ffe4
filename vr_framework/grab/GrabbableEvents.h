#pragma once

#include <vector>

#include "engine/content/EventFields.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/SerializedEvent.h"
#include "vr_framework/input/InputEnums.h"

namespace Voq {

class Grabbable;
class Grabber;
class InputBridge;

/// Authored event carrying a grabber.
using GrabberEvent = engine::SerializedEvent<Grabber*>;
/// Authored event carrying a grabbable.
using GrabbableEvent = engine::SerializedEvent<Grabbable*>;
/// Authored event carrying two floats (joystick controls).
using FloatFloatEvent = engine::SerializedEvent<float, float>;
/// Authored event carrying one float.
using FloatEvent = engine::SerializedEvent<float>;
/// Authored event without arguments.
using SimpleEvent = engine::SerializedEvent<>;

/// Base of every component that reacts to what happens to the Grabbable on the same object: grab and release,
/// becoming or ceasing to be a hand's closest candidate, the holding hand's input while held, snap zones and remote
/// grabs. Every hook is empty except OnCreated (caches the grabbable and the input bridge) and OnGrab (remembers the
/// grabber). Overrides of OnCreated call the base first.
class GrabbableEvents : public engine::MonoBehaviour {
public:
    /// The Grabbable on the same object, cached at creation; null when there is none.
    engine::Ref<Grabbable> grab;
    /// The last grabber passed to OnGrab; never cleared here.
    engine::Ref<Grabber> thisGrabber;
    /// InputBridge::Instance(), cached at creation.
    engine::Ref<InputBridge> input;

    void OnCreated() override;
    virtual void OnGrab(Grabber* grabber);
    virtual void OnRelease() {}
    virtual void OnBecomesClosestGrabbable(ControllerHand /*touchingHand*/) {}
    virtual void OnBecomesClosestGrabbable(Grabber* /*touchingGrabber*/) {}
    virtual void OnNoLongerClosestGrabbable(ControllerHand /*touchingHand*/) {}
    virtual void OnNoLongerClosestGrabbable(Grabber* /*touchingGrabber*/) {}
    virtual void OnBecomesClosestRemoteGrabbable(ControllerHand /*touchingHand*/) {}
    virtual void OnBecomesClosestRemoteGrabbable(Grabber* /*theGrabber*/) {}
    virtual void OnNoLongerClosestRemoteGrabbable(ControllerHand /*touchingHand*/) {}
    virtual void OnNoLongerClosestRemoteGrabbable(Grabber* /*theGrabber*/) {}
    virtual void OnGrip(float /*gripValue*/) {}
    virtual void OnTrigger(float /*triggerValue*/) {}
    virtual void OnTriggerDown() {}
    virtual void OnTriggerUp() {}
    virtual void OnButton1() {}
    virtual void OnButton1Down() {}
    virtual void OnButton1Up() {}
    virtual void OnButton2() {}
    virtual void OnButton2Down() {}
    virtual void OnButton2Up() {}
    virtual void OnSnapZoneEnter() {}
    virtual void OnSnapZoneExit() {}
    virtual void OnRemoteGrabStart() {}
    virtual void OnRemoteGrabStop() {}
};

/// Calls f on every GrabbableEvents of the component's object, asked anew; a snapshot, so f may add or remove
/// components (a removed one is skipped, an added one waits for the next call).
template <class F>
void ForEachGrabbableEvents(const engine::Component* on, F&& f) {
    if (!on) return;
    std::vector<engine::Ref<GrabbableEvents>> refs;
    for (GrabbableEvents* e : on->GetComponents<GrabbableEvents>()) refs.emplace_back(e);
    for (const auto& r : refs)
        if (GrabbableEvents* e = r.Get()) f(*e);
}

}  // namespace Voq
