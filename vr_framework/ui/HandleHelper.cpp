/*
 * Watches the handle's held state on every physics step. While it is held, the step checks the
 * pull distance and records the spin; the first step after the release resets the pose and passes
 * that spin to the door. didRelease keeps the reset from running again until the next hold.
 */
#include "vr_framework/ui/HandleHelper.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/routine/Wait.h"

namespace Voq {

using engine::Vector3;

void HandleHelper::OnStarted() {
    thisGrab = GetComponent<Grabbable>();
    if (thisGrab) thisGrab->CanBeSnappedToSnapZone = false;
    rb = GetComponent<engine::Rigidbody>();
    col = GetComponent<engine::Collider>();
    if (ParentRigid && col)
        if (auto* parentCollider = ParentRigid->GetComponent<engine::Collider>())
            engine::Physics::IgnoreCollision(*parentCollider, *col, true);
}

void HandleHelper::OnPhysicsStep() {
    Grabbable* grab = thisGrab.Get();
    if (!grab) return;
    if (grab->BeingHeld) {
        // didRelease starts out true, so a handle that was never held is not reset.
        didRelease = false;
        // A BreakDistance of zero or less turns the distance check off. After a drop here, a later
        // step that finds the handle no longer held does the reset.
        if (grab->BreakDistance > 0.0f && HandleTransform &&
            Vector3::Distance(GetTransform()->Position(), HandleTransform->Position()) > grab->BreakDistance)
            grab->DropItem(false, false);
        // Recorded on each held step because the reset clears the body's own spin. A handle spin
        // of 0.5 about y is kept as -0.5, and the door then gets -0.5 * 20 = -10.
        if (rb) lastAngularVelocity = -rb->AngularVelocity();
        return;
    }
    if (didRelease) return;
    // The first step after the release: back to the rest pose, the spin handed to the door.
    GetTransform()->SetLocalPositionAndRotation(Vector3::Zero(), engine::Quaternion::Identity());
    GetTransform()->SetLocalScale(Vector3::One());
    if (engine::Rigidbody* body = rb.Get()) {
        body->SetVelocity(Vector3::Zero());
        body->SetAngularVelocity(Vector3::Zero());
    }
    if (ParentRigid) ParentRigid->SetAngularVelocity(lastAngularVelocity * kReleaseSpin);
    if (col) col->SetEnabled(true);
    StartCoroutine(EnableColliderLater());
    didRelease = true;
}

engine::Routine HandleHelper::EnableColliderLater() {
    co_await engine::Wait::Seconds(1.0f);
    // Checked again because the collider may have gone during the wait.
    if (col) col->SetEnabled(true);
}

// The ignored pair is not restored anywhere in this class, so one touch is enough to end contact
// between the two.
void HandleHelper::OnCollisionEnter(const engine::Collision& collision) {
    if (col && collision.collider) engine::Physics::IgnoreCollision(*col, *collision.collider, true);
}

}  // namespace Voq
