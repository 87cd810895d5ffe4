/*
 * Lets a blade stick into a movable body and slide along its own y axis while stuck. A hard enough
 * collision builds a chain: the blade is tied to a helper body by a joint free only along y, and
 * the helper is fixed to the hit object. Each physics step measures how far helper and object have
 * drifted apart, shifts the joint's anchor to follow, and may break the hold. ReleasePuncture
 * takes the chain down and must run before another puncture can start.
 */
#include "vr_samples/combat/PunctureCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_samples/combat/StaticObject.h"

namespace Voq::Samples {

void PunctureCollider::OnStarted() {
    col = GetComponent<engine::Collider>();
    // The body may belong to a parent of the collider; without one DoPuncture does nothing.
    if (engine::Collider* c = col.Get()) rigid = c->AttachedRigidbody();
    // Every collider of the blade is gathered, because each must stop colliding with the punctured
    // one.
    for (engine::Collider* c : GetComponentsInChildren<engine::Collider>()) ignoreColliders.emplace_back(c);
    thisGrabbable = GetComponent<Grabbable>();
}

bool PunctureCollider::Held() const { return thisGrabbable && thisGrabbable->BeingHeld; }

void PunctureCollider::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.collider || HasPunctured) return;
    // Impulse over step time is the mean force: an impulse of 2 in a 0.02 s step gives 100. It
    // must exceed the threshold, not just equal it.
    const float force = collision.impulse.Magnitude() / engine::Time::FixedDeltaTime();
    if (force <= FRequiredPenetrationForce || !CanPunctureObject(collision.collider->GetGameObject())) return;
    const engine::Vector3 at =
            collision.ContactCount() > 0 ? collision.GetContact(0).point : GetTransform()->Position();
    DoPuncture(collision.collider, at);
}

// Refuses null, kinematic bodies and objects marked static. An object without a body of its own
// passes here, but DoPuncture still needs one attached to the collider.
bool PunctureCollider::CanPunctureObject(engine::GameObject* go) {
    if (!go) return false;
    if (auto* body = go->GetComponent<engine::Rigidbody>(); body && body->IsKinematic()) return false;
    return !IsMarkedStatic(go);
}

void PunctureCollider::DoPuncture(engine::Collider* colliderHit, engine::Vector3 /*connectPosition*/) {
    engine::Rigidbody* hitBody = colliderHit ? colliderHit->AttachedRigidbody() : nullptr;
    engine::Rigidbody* blade = rigid.Get();
    if (!hitBody || !blade) return;
    hitCollilder = colliderHit;
    // The object that owns the body, which may be a parent of the collider hit; the fixed joint is
    // added there.
    PuncturedObject = hitBody->GetGameObject();
    // Without this the colliders would push the blade back out.
    for (const auto& c : ignoreColliders)
        if (engine::Collider* mine = c.Get()) engine::Physics::IgnoreCollision(*mine, *colliderHit, true);

    if (!jointHelper) {
        engine::GameObject* helper = engine::GameObject::Create("JointHelper");
        jointHelper = helper;
        auto* body = helper->AddComponent<engine::Rigidbody>();
        jointHelperRigid = body;
        // Placed at the object's own position, so the drift that UpdatePunctureValue measures
        // starts at zero; turned like the blade, so the joint's y axis runs along it.
        helper->GetTransform()->SetPositionAndRotation(PuncturedObject->GetTransform()->Position(),
                                                       GetTransform()->Rotation());
        auto* joint = helper->AddComponent<engine::ConfigurableJoint>();
        jointHelperJoint = joint;
        joint->SetAutoConfigureConnectedAnchor(true);
        joint->SetConnectedBody(blade);
        joint->SetXMotion(engine::ConfigurableJointMotion::Locked);
        joint->SetYMotion(engine::ConfigurableJointMotion::Limited);
        joint->SetZMotion(engine::ConfigurableJointMotion::Locked);
        joint->SetAngularXMotion(engine::ConfigurableJointMotion::Locked);
        joint->SetAngularYMotion(engine::ConfigurableJointMotion::Locked);
        joint->SetAngularZMotion(engine::ConfigurableJointMotion::Locked);
        // The automatic connected anchor: the joint body's anchor seen from the blade, as it is now.
        const engine::Vector3 anchor =
                blade->GetTransform()->InverseTransformPoint(helper->GetTransform()->TransformPoint(joint->Anchor()));
        joint->SetConnectedAnchor(anchor);
        // The anchor height at impact is the zero of depth, and deeper means lower. With 0.3 here,
        // a MinPenetration of 0.01 and a MaxPenetration of 0.2, the anchor may move between 0.29
        // and 0.1.
        yPuncture = anchor.y;
        yPunctureMin = yPuncture - MinPenetration;
        yPunctureMax = yPuncture - MaxPenetration;
        SetPenetration(MinPenetration);
    }
    auto* fixed = PuncturedObject->AddComponent<engine::FixedJoint>();
    fixed->SetConnectedBody(jointHelperRigid.Get());
    fj = fixed;
    HasPunctured = true;
}

// Sets an absolute depth, measured from the height at impact. MinPenetration must not exceed
// MaxPenetration, or the bounds given to std::clamp are reversed and its result is undefined.
void PunctureCollider::SetPenetration(float penetrationAmount) {
    engine::ConfigurableJoint* joint = jointHelperJoint.Get();
    if (!joint) return;
    joint->SetAutoConfigureConnectedAnchor(false);
    engine::Vector3 a = joint->ConnectedAnchor();
    a.y = std::clamp(yPuncture - penetrationAmount, yPuncture - MaxPenetration, yPuncture - MinPenetration);
    joint->SetConnectedAnchor(a);
}

void PunctureCollider::OnPhysicsStep() {
    // Comes first because the break test and the resistance below both use the fresh
    // PunctureValue.
    UpdatePunctureValue();
    CheckBreakDistance();
    CheckPunctureRelease();
    AdjustJointMass();
    ApplyResistanceForce();
    if (engine::ConfigurableJoint* joint = jointHelperJoint.Get(); joint && jointHelper)
        TargetDistance = engine::Vector3::Distance(joint->TargetPosition(), jointHelper->GetTransform()->Position());
}

void PunctureCollider::UpdatePunctureValue() {
    if (!HasPunctured || !PuncturedObject || !jointHelper) {
        PunctureValue = 0.0f;
        return;
    }
    // Measured along the blade's axes. If the helper lies 0.005 below the object, d.y is -0.005
    // and PunctureValue is 0.005, which raises the anchor.
    const engine::Vector3 d = GetTransform()->InverseTransformDirection(jointHelper->GetTransform()->Position() -
                                                                        PuncturedObject->GetTransform()->Position());
    PunctureValue = -d.y;
    if ((d.y > -0.0001f && d.y < 0.0f) || (d.y > 0.0f && d.y < 0.0001f)) {
        PunctureValue = 0.0f;
        return;
    }
    // Drift up to 0.001 either way leaves the anchor alone, so small joint errors do not make it
    // creep.
    if (PunctureValue > 0.001f)
        MovePunctureUp();
    else if (PunctureValue < -0.001f)
        MovePunctureDown();
}

void PunctureCollider::MoveConnectedAnchorY(float delta) {
    engine::ConfigurableJoint* joint = jointHelperJoint.Get();
    if (!joint) return;
    joint->SetAutoConfigureConnectedAnchor(false);
    engine::Vector3 a = joint->ConnectedAnchor();
    // yPunctureMax is the lower bound, since the deepest position has the smallest y.
    a.y = std::clamp(a.y + delta, yPunctureMax, yPunctureMin);
    joint->SetConnectedAnchor(a);
}

// Moves the anchor at one unit per second towards the shallow limit; MovePunctureDown does the
// same towards the deep one.
void PunctureCollider::MovePunctureUp() { MoveConnectedAnchorY(engine::Time::DeltaTime()); }

void PunctureCollider::MovePunctureDown() { MoveConnectedAnchorY(-engine::Time::DeltaTime()); }

void PunctureCollider::CheckBreakDistance() {
    // A BreakDistance of 0 means the hold never breaks this way. Only positive drift counts.
    if (BreakDistance != 0.0f && HasPunctured && PuncturedObject && jointHelper && PunctureValue > BreakDistance)
        ReleasePuncture();
}

void PunctureCollider::CheckPunctureRelease() {
    // Covers an object or helper that was destroyed while the blade was in it.
    if (HasPunctured && (!PuncturedObject || !jointHelper)) ReleasePuncture();
}

void PunctureCollider::AdjustJointMass() {
    // The engine's joints have no mass scales, so a held blade cannot be made lighter than the body it is in; the
    // joint keeps its defaults.
}

void PunctureCollider::ApplyResistanceForce() {
    if (!HasPunctured) {
        previousPunctureValue = 0.0f;
        return;
    }
    if (Held()) {
        // The push follows the change in drift since the last step, not the drift itself, so a
        // steady blade feels none.
        const float diff = previousPunctureValue - PunctureValue;
        if (diff != 0.0f && std::abs(diff) > 0.0001f)
            if (engine::Rigidbody* body = rigid.Get())
                body->AddRelativeForce(GetTransform()->Up() * diff, engine::ForceMode::VelocityChange);
    }
    // Stored even when the blade is not held, so the first step after a grab compares with the
    // step before it and not with an old value.
    previousPunctureValue = PunctureValue;
}

// Undoes DoPuncture. Parts that are already gone are skipped, and with no puncture only the
// handles are cleared.
void PunctureCollider::ReleasePuncture() {
    if (HasPunctured) {
        if (engine::Collider* hit = hitCollilder.Get())
            for (const auto& c : ignoreColliders)
                if (engine::Collider* mine = c.Get()) engine::Physics::IgnoreCollision(*mine, *hit, false);
        if (engine::ConfigurableJoint* joint = jointHelperJoint.Get()) {
            joint->SetConnectedBody(nullptr);
            // Destroying the helper also removes its body and sliding joint. The fixed joint sits
            // on the punctured object and has to be destroyed separately.
            engine::Object::Destroy(jointHelper.Get());
        }
        if (engine::FixedJoint* fixed = fj.Get()) {
            fixed->SetConnectedBody(nullptr);
            engine::Object::Destroy(fixed);
        }
    }
    // Handles of a destroyed joint body read as null at once: the next puncture makes a new one.
    jointHelper.Reset();
    jointHelperRigid.Reset();
    jointHelperJoint.Reset();
    PuncturedObject.Reset();
    HasPunctured = false;
}

}  // namespace Voq::Samples
