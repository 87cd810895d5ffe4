/*
 * Keeps a finder's remote candidates in step with what this object points at or touches. In the
 * cast modes OnFrame looks along the forward axis and has one collider on offer at a time,
 * remembered in _lastColliderHit so it can be withdrawn; in Trigger mode the enter and exit
 * callbacks add and remove colliders directly. Without a ParentGrabber nothing is offered.
 */
#include "vr_framework/grab/RemoteGrabber.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"

namespace Voq {

void RemoteGrabber::OnStarted() {
    if (PhysicsCheckType == RemoteGrabType::Trigger && !GetComponent<engine::Collider>())
        engine::Log::Warning(
                "Remote Grabber set to 'Trigger', but no Trigger Collider was found. You may need to add a collider, "
                "or switch to a different physics check type.");
}

void RemoteGrabber::OnFrame() {
    if (PhysicsCheckType == RemoteGrabType::Trigger) return;
    engine::Transform* t = GetTransform();
    engine::RaycastHit hit;
    bool found = false;
    if (PhysicsCheckType == RemoteGrabType::Spherecast)
        found = engine::Physics::SphereCast(t->Position(), SphereCastRadius, t->Forward(), hit, SphereCastLength);
    else
        found = engine::Physics::Raycast(t->Position(), t->Forward(), hit, RaycastLength, RemoteGrabLayers);
    if (found && hit.collider)
        objectHit(hit.collider);
    else
        removePreviousHitObject();
}

void RemoteGrabber::objectHit(engine::Collider* c) {
    GrabbablesInTrigger* parent = ParentGrabber.Get();
    if (!parent) return;
    // When the ray moves from one collider straight to another, no frame without a hit comes
    // between, so the old one has to be withdrawn here.
    if (_lastColliderHit && _lastColliderHit.Get() != c) removePreviousHitObject();
    _lastColliderHit = c;
    // Repeated on every frame with a hit, so an item that becomes remote grabbable while pointed
    // at is still picked up.
    parent->AddValidRemoteGrabbable(c, GrabbablesInTrigger::GrabbableOf(*c));
}

void RemoteGrabber::removePreviousHitObject() {
    engine::Collider* last = _lastColliderHit.Get();
    GrabbablesInTrigger* parent = ParentGrabber.Get();
    if (last && parent) parent->RemoveValidRemoteGrabbable(last, GrabbablesInTrigger::GrabbableOf(*last));
    _lastColliderHit.Reset();
}

void RemoteGrabber::OnTriggerEnter(engine::Collider& other) {
    GrabbablesInTrigger* parent = ParentGrabber.Get();
    // Layer 2 is filtered on entry only; the exit callback asks for removal whatever the layer.
    if (!parent || other.GetGameObject()->Layer() == 2) return;
    parent->AddValidRemoteGrabbable(&other, GrabbablesInTrigger::GrabbableOf(other));
}

void RemoteGrabber::OnTriggerExit(engine::Collider& other) {
    if (GrabbablesInTrigger* parent = ParentGrabber.Get())
        parent->RemoveValidRemoteGrabbable(&other, GrabbablesInTrigger::GrabbableOf(other));
}

}  // namespace Voq
