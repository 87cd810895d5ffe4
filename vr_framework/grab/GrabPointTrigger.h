#pragma once

#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "vr_framework/grab/GrabEnums.h"
#include "vr_framework/grab/GrabPoint.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/Grabber.h"

namespace Voq {

class Grabbable;
class GrabPoint;
class Grabber;

/// Poses a hand that hovers in its trigger volume at the best of its grab points, through a dummy grabbable the
/// hand "holds" meanwhile, and hands it the real GrabObject when the grab input comes. Disabling or destroying the
/// trigger lets the hand go, so it never keeps holding the dummy.
class GrabPointTrigger : public engine::MonoBehaviour {
public:
    HandMovement MoveInStyle = HandMovement::Instant;
    HandMovement MoveOutStyle = HandMovement::Instant;
    float HandSpeed = 20.0f;
    bool LiveUpdateNearestGrabPoint = true;
    engine::Ref<Grabbable> GrabObject;
    engine::Ref<Grabbable> OtherGrabbableMustBeHeld;
    std::vector<engine::Ref<GrabPoint>> GrabPoints;

    void OnStarted() override;
    void OnFrame() override;
    void OnDisabled() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    virtual void UpdateGrabPoint(GrabPoint* point);
    virtual void ReleaseGrabber();

    /// The dummy the hovering hand holds, or null before start.
    Grabbable* DummyGrabbable() const { return dummyGrabbable.Get(); }
    Grabber* CurrentGrabber() const { return currentGrabber.Get(); }

    ENGINE_FIELDS(GrabPointTrigger, MoveInStyle, MoveOutStyle, HandSpeed, LiveUpdateNearestGrabPoint, GrabObject,
                  OtherGrabbableMustBeHeld, GrabPoints)

private:
    void setGrabber(Grabber* g);
    GrabPoint* closestPointFor(Grabber* g);

    engine::Ref<Grabber> currentGrabber;
    engine::Ref<Grabbable> dummyGrabbable;
    engine::Ref<GrabPoint> closestPoint;
    engine::Ref<Grabber> grabberInTrigger;
};

/// Keeps the grabbers whose colliders are inside its trigger; InArea is the first that holds nothing.
class GrabberArea : public engine::MonoBehaviour {
public:
    engine::Ref<Grabber> InArea;
    Grabber* GetOpenGrabber();
    void OnFrame() override { InArea = GetOpenGrabber(); }
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    std::vector<engine::Ref<Grabber>> _grabbers;
};

/// Switches off collisions between its own collider and each listed collider when it starts.
class IgnoreColliders : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<engine::Collider>> CollidersToIgnore;
    void OnStarted() override;

    ENGINE_FIELDS(IgnoreColliders, CollidersToIgnore)
};

}  // namespace Voq
