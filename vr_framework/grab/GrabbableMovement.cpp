// How a held Grabbable follows its hands each physics step, by physics mode, and how a remote grab flies to the hand.

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/Grabber.h"
#include "vr_framework/input/InputBridge.h"

namespace Voq {

using engine::CollisionDetectionMode;
using engine::ConfigurableJointMotion;
using engine::JointDrive;
using engine::Mathf;
using engine::Quaternion;
using engine::Time;
using engine::Transform;
using engine::Vector3;

namespace {

// Works on a copy, so the drive's other settings survive when the caller writes the result back.
JointDrive Drive(JointDrive d, float spring, float damper) {
    d.positionSpring = spring;
    d.positionDamper = damper;
    return d;
}

void SetPositionDrives(engine::ConfigurableJoint& j, float spring, float damper) {
    j.SetXDrive(Drive(j.XDrive(), spring, damper));
    j.SetYDrive(Drive(j.YDrive(), spring, damper));
    j.SetZDrive(Drive(j.ZDrive(), spring, damper));
}

void SetAllMotions(engine::ConfigurableJoint& j, ConfigurableJointMotion m) {
    j.SetXMotion(m);
    j.SetYMotion(m);
    j.SetZMotion(m);
    j.SetAngularXMotion(m);
    j.SetAngularYMotion(m);
    j.SetAngularZMotion(m);
}

// Called every step by the joint and velocity modes, so the collision mode follows the body if its
// kinematic flag changes during a hold.
void DiscreteWhenKinematic(engine::Rigidbody& body) {
    body.SetCollisionDetectionMode(body.IsKinematic() ? CollisionDetectionMode::Discrete
                                                      : CollisionDetectionMode::ContinuousDynamic);
}

}  // namespace

// ---- Target pose ------------------------------------------------------------------------------------------------

Vector3 Grabbable::GetGrabberWithGrabPointOffset(Grabber* grabber, Transform* grabPoint) {
    if (!grabber) return Vector3::Zero();
    const Vector3 at = grabber->GetTransform()->Position();
    if (!grabPoint) return at;
    // Gives the object position that puts the grab point on the hand at the current rotation. With
    // the object at (0, 1, 0), its point at (0, 1, 0.1) and the hand at (1, 1, 1), the result is
    // (1, 1, 0.9).
    return at + (GetTransform()->Position() - grabPoint->Position());
}

Quaternion Grabbable::GetGrabberWithOffsetWorldRotation(Grabber* grabber) {
    return grabber ? grabber->GetTransform()->Rotation() : Quaternion::Identity();
}

// Snap grabs aim at the hand itself, corrected by the grab point; other mechanics aim at the
// stored grab transform, and the grabber argument is then ignored.
Vector3 Grabbable::GetGrabberVector3(Grabber* grabber, bool isSecondary) {
    if (GrabMechanic == GrabType::Snap)
        return GetGrabberWithGrabPointOffset(grabber,
                                             isSecondary ? SecondaryGrabOffset.Get() : PrimaryGrabOffset.Get());
    return (isSecondary ? grabTransformSecondary() : grabTransform())->Position();
}

Quaternion Grabbable::GetGrabberQuaternion(Grabber* grabber, bool isSecondary) {
    if (GrabMechanic == GrabType::Snap) return GetGrabberWithOffsetWorldRotation(grabber);
    return (isSecondary ? grabTransformSecondary() : grabTransform())->Rotation();
}

// Returns the primary hand's target unless dual grab with position lerp is chosen and a second
// hold exists. A held SecondaryGrabbable takes precedence over a second hand on this same object.
Vector3 Grabbable::GetGrabbersAveragedPosition() {
    const Vector3 a = GetGrabberVector3(GetPrimaryGrabber(), false);
    if (SecondaryGrabBehavior != OtherGrabBehavior::DualGrab || TwoHandedPosition != TwoHandedPositionType::Lerp)
        return a;
    Vector3 b;
    Grabbable* secondary = SecondaryGrabbable.Get();
    if (secondary && secondary->BeingHeld)
        b = secondary->GetGrabberVector3(secondary->GetPrimaryGrabber(), false);
    else if (holderCount() >= 2)
        b = GetGrabberVector3(holderAt(1), true);
    else
        return a;
    // The amount is clamped, so the target stays between the hands: 0 is the primary, 0.5 the
    // midpoint, 1 the secondary.
    return a + (b - a) * Mathf::Clamp01(TwoHandedPostionLerpAmount);
}

// Starts from the primary hand's rotation and falls back to it whenever the chosen two-handed rule
// lacks a second hold.
Quaternion Grabbable::GetGrabbersAveragedRotation() {
    Grabber* primary = GetPrimaryGrabber();
    const Quaternion a = GetGrabberQuaternion(primary, false);
    const bool dual = SecondaryGrabBehavior == OtherGrabBehavior::DualGrab;
    Grabbable* secondary = SecondaryGrabbable.Get();
    const bool lerpRule =
            TwoHandedRotation == TwoHandedRotationType::Lerp || TwoHandedRotation == TwoHandedRotationType::Slerp;
    // Slerp applies with or without dual grab, but Lerp needs dual grab; otherwise a plain Lerp
    // setting leaves the primary rotation unchanged.
    if ((dual && lerpRule) || (!dual && TwoHandedRotation == TwoHandedRotationType::Slerp)) {
        Quaternion b;
        if (secondary && secondary->BeingHeld)
            b = secondary->GetGrabberQuaternion(secondary->GetPrimaryGrabber(), false);
        else if (holderCount() >= 2)
            b = GetGrabberQuaternion(holderAt(1), true);
        else
            return a;
        return TwoHandedRotation == TwoHandedRotationType::Slerp ? Quaternion::Slerp(a, b, TwoHandedRotationLerpAmount)
                                                                 : Quaternion::Lerp(a, b, TwoHandedRotationLerpAmount);
    }
    // Looking along the line between the hands needs a separate held SecondaryGrabbable; a second
    // hand on this same object does not count here.
    if (dual && TwoHandedRotation == TwoHandedRotationType::LookAtSecondary && secondary && secondary->BeingHeld &&
        primary) {
        const Vector3 d = GetGrabberVector3(secondary->GetPrimaryGrabber(), false) - GetGrabberVector3(primary, false);
        Transform* p = primary->GetTransform();
        // The fixed turns after LookRotation re-map the object's axes to the look direction.
        // Quaternion products do not commute, so their order matters.
        if (TwoHandedLookVector == TwoHandedLookDirection::Vertical)
            return Quaternion::LookRotation(d, -p->Right()) * Quaternion::AngleAxis(90, Vector3::Right()) *
                   Quaternion::AngleAxis(180, Vector3::Forward()) * Quaternion::AngleAxis(-90, Vector3::Up());
        return Quaternion::LookRotation(d, -p->Up()) * Quaternion::AngleAxis(180, Vector3::Up()) *
               Quaternion::AngleAxis(180, Vector3::Forward());
    }
    return a;
}

// An object with a body is moved through that body; the transform is written only when there is
// none.
void Grabbable::movePosition(Vector3 p) {
    if (engine::Rigidbody* body = rigid.Get())
        body->MovePosition(p);
    else
        GetTransform()->SetPosition(p);
}

void Grabbable::moveRotation(Quaternion q) {
    if (engine::Rigidbody* body = rigid.Get())
        body->MoveRotation(q);
    else
        GetTransform()->SetRotation(q);
}

// ---- Grab set-up ------------------------------------------------------------------------------------------------

void Grabbable::setupConfigJointGrab(Grabber* grabbedBy, GrabType grabType) {
    // The grabber must not be null. The joint belongs to it and is only borrowed here;
    // connectedJoint is what the per-step updates adjust later.
    engine::ConfigurableJoint* j = grabbedBy->GetJoint();
    engine::Rigidbody* body = rigid.Get();
    if (!j) return;
    if (grabType == GrabType::Snap) {
        // The object is turned to its held rotation before the body is connected, so the two are
        // already aligned when joined.
        GetTransform()->SetRotation(grabTransform()->Rotation());
        j->SetAutoConfigureConnectedAnchor(false);
        j->SetConnectedBody(body);
        j->SetAnchor(Vector3::Zero());
        // Ties the grabber's own origin to the grab offset on the object, which is why automatic
        // anchor placement is switched off first.
        j->SetConnectedAnchor(GrabPositionOffset());
        if (body) body->SetRotation(grabTransform()->Rotation());
    } else {
        j->SetConnectedBody(body);
        j->SetAutoConfigureConnectedAnchor(true);
    }
    connectedJoint = j;
}

// Adds a new joint to the grabber's object, not to this one. It is not kept in connectedJoint, so
// the code that adjusts that joint does not touch it.
void Grabbable::setupFixedJointGrab(Grabber* grabbedBy, GrabType grabType) {
    auto* fixed = grabbedBy->GetGameObject()->AddComponent<engine::FixedJoint>();
    fixed->SetConnectedBody(rigid.Get());
    if (grabType == GrabType::Snap) {
        fixed->SetAutoConfigureConnectedAnchor(false);
        fixed->SetAnchor(Vector3::Zero());
        fixed->SetConnectedAnchor(GrabPositionOffset());
    } else {
        fixed->SetAutoConfigureConnectedAnchor(true);
    }
}

void Grabbable::setupKinematicGrab(Grabber* grabbedBy, GrabType) {
    if (ParentToHands) GetTransform()->SetParent(grabbedBy->GetTransform(), true);
    if (engine::Rigidbody* body = rigid.Get()) {
        // The two continuous modes are replaced before the body turns kinematic, so it is not
        // kinematic while still in one of them.
        const auto mode = body->GetCollisionDetectionMode();
        if (mode == CollisionDetectionMode::Continuous || mode == CollisionDetectionMode::ContinuousDynamic)
            body->SetCollisionDetectionMode(CollisionDetectionMode::ContinuousSpeculative);
        body->SetIsKinematic(true);
    }
}

void Grabbable::setupVelocityGrab(Grabber*, GrabType) {
    // The velocity updates steer the body towards the hand each step, and gravity would keep
    // pulling it off that target.
    if (engine::Rigidbody* body = rigid.Get()) body->SetUseGravity(false);
}

// ---- Per step by mode -------------------------------------------------------------------------------------------

void Grabbable::UpdatePhysicsJoints() {
    engine::ConfigurableJoint* j = connectedJoint.Get();
    engine::Rigidbody* body = rigid.Get();
    if (!j || !body) return;
    DiscreteWhenKinematic(*body);
    if (GrabMechanic == GrabType::Snap) {
        j->SetAnchor(Vector3::Zero());
        j->SetConnectedAnchor(GrabPositionOffset());
    }
    j->SetRotationDriveMode(engine::RotationDriveMode::Slerp);
    // Contact counts as over only after 0.1 seconds without collisions, so a brief bounce does not
    // flip the joint between its two set-ups.
    const bool freeOfContact = collisions.empty() && lastNoCollisionSeconds >= 0.1f;
    const bool twoHanded = BeingHeldWithTwoHands();
    // Two-handed holding overrides contact but not the requestSpringTime window, during which the
    // collision settings apply regardless.
    if (Time::Now() < requestSpringTime || (!freeOfContact && !twoHanded)) {
        j->SetXMotion(CollisionLinearMotionX);
        j->SetYMotion(CollisionLinearMotionY);
        j->SetZMotion(CollisionLinearMotionZ);
        j->SetAngularXMotion(CollisionAngularMotionX);
        j->SetAngularYMotion(CollisionAngularMotionY);
        j->SetAngularZMotion(CollisionAngularMotionZ);
        SetPositionDrives(*j, CollisionSpring, 5.0f);
        j->SetSlerpDrive(Drive(j->SlerpDrive(), CollisionSlerp, 5.0f));
    } else {
        // Springs are the same as in the contact case; the damper doubles from 5 to 10 and the
        // motions become limited.
        SetAllMotions(*j, ConfigurableJointMotion::Limited);
        SetPositionDrives(*j, CollisionSpring, 10.0f);
        j->SetSlerpDrive(Drive(j->SlerpDrive(), CollisionSlerp, 10.0f));
        if (ApplyCorrectiveForce) moveWithVelocity();
    }
    // Runs after the choice above because it overrides the angular motions and the slerp drive set
    // there.
    if (twoHanded && SecondaryLookAtTransform) {
        j->SetAngularXMotion(ConfigurableJointMotion::Free);
        j->SetSlerpDrive(Drive(j->SlerpDrive(), 1000.0f, 2.0f));
        j->SetAngularYMotion(ConfigurableJointMotion::Limited);
        j->SetAngularZMotion(ConfigurableJointMotion::Limited);
        if (TwoHandedRotation == TwoHandedRotationType::LookAtSecondary) checkSecondaryLook();
    }
}

void Grabbable::UpdateKinematicPhysics() {
    const float now = Time::Now();
    // Fraction of the journey covered since the grab: with a length of 0.5, a GrabSpeed of 10 and
    // 0.02 seconds elapsed it is 0.4. A zero length gives 1 at once and avoids the division.
    const float t = journeyLength <= 0.0f ? 1.0f : Mathf::Clamp01((now - LastGrabTime) * GrabSpeed / journeyLength);
    const Vector3 target = GetGrabbersAveragedPosition();
    Transform* self = GetTransform();
    Grabber* primary = GetPrimaryGrabber();
    // Precise grabs follow the grab transform exactly, with no easing, so the journey fraction is
    // not used.
    if (GrabMechanic == GrabType::Precise) {
        movePosition(grabTransform()->Position());
        moveRotation(grabTransform()->Rotation());
    } else if (primary && ParentToHands) {
        // As a child of the hand, the object eases in local space, so hand movement carries it
        // along. Rotation closes a share of the remaining angle each step, 0.2 at 0.02 seconds,
        // independent of the journey fraction.
        self->SetLocalPosition(Vector3::Lerp(self->LocalPosition(), -GrabPositionOffset(), t));
        self->SetLocalRotation(
                Quaternion::Lerp(self->LocalRotation(), grabTransform()->LocalRotation(), Time::DeltaTime() * 10.0f));
    } else if (primary) {
        movePosition(Vector3::Lerp(self->Position(), target, t));
        moveRotation(Quaternion::Lerp(self->Rotation(), grabTransform()->Rotation(), Time::DeltaTime() * 20.0f));
    } else {
        movePosition(target);
        self->SetLocalRotation(grabTransform()->LocalRotation());
    }
}

void Grabbable::UpdateFixedJoints() {
    if (engine::Rigidbody* body = rigid.Get()) DiscreteWhenKinematic(*body);
    // The fixed joint does the holding; this only adds a velocity pull towards the target.
    if (ApplyCorrectiveForce) moveWithVelocity();
}

void Grabbable::UpdateVelocityPhysics() {
    if (engine::ConfigurableJoint* j = connectedJoint.Get()) {
        // All motions are freed and the position spring is zero, so the joint does not fight the
        // velocities set below.
        SetAllMotions(*j, ConfigurableJointMotion::Free);
        SetPositionDrives(*j, 0.0f, 0.5f);
        j->SetSlerpDrive(Drive(j->SlerpDrive(), 5.0f, 0.5f));
    }
    if (engine::Rigidbody* body = rigid.Get()) DiscreteWhenKinematic(*body);
    moveWithVelocity();
    rotateWithVelocity();
    if (ParentToHands) {
        // The object leaves the hand's hierarchy on contact, so that hand movement does not drag
        // it along directly, and returns only after 0.2 seconds without contact.
        if (!collisions.empty() || lastNoCollisionSeconds < 0.2f)
            GetTransform()->SetParent(nullptr, true);
        else if (Grabber* primary = GetPrimaryGrabber())
            GetTransform()->SetParent(primary->GetTransform(), true);
    }
}

// Steers the body to the averaged hand target through its velocity, so collisions can still stop
// it. Objects without a body are left alone.
void Grabbable::moveWithVelocity() {
    engine::Rigidbody* body = rigid.Get();
    if (!body) return;
    const Vector3 target = GetGrabbersAveragedPosition();
    const Vector3 position = GetTransform()->Position();
    if (Vector3::Distance(position, target) > 0.002f) {
        // The wanted speed grows with the gap, but the velocity changes by at most 1 per call. A
        // gap of 0.1, a force of 1000 and a step of 0.02 ask for 2, reached from rest in two calls
        // if the gap stays the same.
        const Vector3 desired = (target - position) * MoveVelocityForce * Time::DeltaTime();
        body->SetVelocity(Vector3::MoveTowards(body->Velocity(), desired, 1.0f));
    } else {
        // Within 2 millimetres the body is placed on the target and stopped, which prevents jitter
        // around it.
        body->MovePosition(target);
        body->SetVelocity(Vector3::Zero());
    }
}

// Turns the body to the averaged hand rotation, directly once it has been free of contact for half
// a second and InstantMovement is set, otherwise through angular velocity so that obstacles can
// resist.
void Grabbable::rotateWithVelocity() {
    engine::Rigidbody* body = rigid.Get();
    if (!body) return;
    const bool settled = collisions.empty() && lastNoCollisionSeconds >= 0.5f;
    const Quaternion target = GetGrabbersAveragedRotation();
    if (InstantMovement && settled) {
        body->SetRotation(Quaternion::Slerp(body->Rotation(), target, Time::DeltaTime() * SecondHandLookSpeed));
        return;
    }
    float angle = 0.0f;
    Vector3 axis;
    (target * Quaternion::Inverse(GetTransform()->Rotation())).ToAngleAxis(angle, axis);
    // Takes the shorter way round: 350 degrees becomes -10.
    if (angle > 180.0f) angle -= 360.0f;
    // With no rotation left there is no meaningful axis to turn about.
    if (angle == 0.0f) return;
    const Vector3 angularTarget = axis * angle * MoveAngularVelocityForce * Time::DeltaTime();
    const Vector3 movement = Vector3::MoveTowards(body->AngularVelocity(), angularTarget, MoveAngularVelocityForce);
    if (movement.Magnitude() > 0.05f) body->SetAngularVelocity(movement);
    // Within one degree the target is set exactly and the spin cleared, overriding any angular
    // velocity written just above.
    if (std::fabs(angle) < 1.0f) {
        body->SetRotation(target);
        body->SetAngularVelocity(Vector3::Zero());
    }
}

// Turns the primary hand towards a temporary aim object tied to the second hand, creating that
// object on the first two-handed call and clearing it once the secondary is released.
void Grabbable::checkSecondaryLook() {
    Grabbable* secondary = SecondaryGrabbable.Get();
    if (!secondary) return;
    Grabber* primary = GetPrimaryGrabber();
    if (BeingHeldWithTwoHands() && !SecondaryLookAtTransform) {
        auto* o = engine::GameObject::Create("LookAtTransformTemp");
        Transform* look = o->GetTransform();
        SecondaryLookAtTransform = look;
        Grabber* otherHand = secondary->GetPrimaryGrabber();
        if (secondary->GrabMechanic == GrabType::Snap)
            look->SetPosition(secondary->GetTransform()->Position());
        else if (otherHand)
            look->SetPosition(otherHand->GetTransform()->Position());
        if (primary) {
            // The parenting order matters: under the primary hand, x and y are zeroed so the aim
            // point lies straight ahead at the second hand's depth. Only then is it attached to
            // the second hand, whose movement now steers the aim.
            look->SetParent(primary->GetTransform(), true);
            look->SetLocalEulerAngles(Vector3::Zero());
            look->SetLocalPosition(Vector3(0.0f, 0.0f, look->LocalPosition().z));
            if (otherHand) look->SetParent(otherHand->GetTransform(), true);
        }
    }
    if (!secondary->BeingHeld) clearLookAtTransform();
    if (!primary) return;
    if (Transform* look = SecondaryLookAtTransform.Get()) {
        Transform* g = primary->GetTransform();
        // LookRotation with world up would level the hand, so the roll is saved here and put back
        // after the turn; only pitch and yaw follow the aim point.
        const float roll = g->LocalEulerAngles().z;
        g->SetRotation(Quaternion::Slerp(g->Rotation(),
                                         Quaternion::LookRotation(look->Position() - g->Position(), Vector3::Up()),
                                         Time::DeltaTime() * SecondHandLookSpeed));
        const Vector3 e = g->LocalEulerAngles();
        g->SetLocalEulerAngles(Vector3(e.x, e.y, roll));
    } else {
        rotateGrabber(true);
    }
}

// ---- Remote flight ----------------------------------------------------------------------------------------------

void Grabbable::UpdateRemoteGrab() {
    switch (RemoteGrabMechanic) {
        case RemoteGrabMovement::Linear:
            CheckRemoteGrabLinear();
            break;
        case RemoteGrabMovement::Velocity:
            CheckRemoteGrabVelocity();
            break;
        case RemoteGrabMovement::Flick:
            CheckRemoteGrabFlick();
            break;
    }
}

// Finds the world rotation the grab transform would have with the closest grab point's local
// rotation undone, or its plain rotation when there is no such point.
Quaternion Grabbable::getRemoteRotation(Grabber* grabber) {
    Transform* gt = grabTransform();
    Transform* point = GetClosestGrabPoint(grabber);
    if (!point) return gt->Rotation();
    const Quaternion world = gt->Rotation();
    const Quaternion local = gt->LocalRotation();
    // The transform is turned only to let the hierarchy compute the world result. It must be
    // restored before returning, or later holds would start from a changed grab rotation.
    gt->SetLocalRotation(local * Quaternion::Inverse(point->LocalRotation()));
    const Quaternion result = gt->Rotation();
    gt->SetRotation(world);
    return result;
}

// Flies in three stages: proportional steps while far, constant-rate steps when near, then an
// exact placement and the hand-over to the grabber.
void Grabbable::CheckRemoteGrabLinear() {
    Grabber* to = flyingTo.Get();
    if (!to) return;
    engine::Rigidbody* body = rigid.Get();
    // The flight sets the pose directly, so a dynamic body is first made kinematic to keep forces
    // from disturbing it.
    if (body && !body->IsKinematic()) {
        body->SetIsKinematic(true);
        body->SetCollisionDetectionMode(CollisionDetectionMode::Discrete);
    }
    const Vector3 target = GetGrabberWithGrabPointOffset(to, GetClosestGrabPoint(to));
    const Quaternion targetRotation = getRemoteRotation(to);
    Transform* self = GetTransform();
    const float d = Vector3::Distance(self->Position(), target);
    const float step = Time::DeltaTime();
    if (d <= 0.002f) {
        movePosition(target);
        moveRotation(grabTransform()->Rotation());
        if (body) body->SetVelocity(Vector3::Zero());
        // Called after the pose is final, so the grab starts with the object already in the hand.
        to->GrabGrabbable(this);
    } else if (d < 0.03f) {
        // Proportional steps shrink with the distance and would only creep up on the target; a
        // constant rate reaches it. At GrabSpeed 15 and a step of 0.02 the limit is 0.6, so the
        // last 0.03 takes one step.
        movePosition(Vector3::MoveTowards(self->Position(), target, step * GrabSpeed * 2.0f));
        moveRotation(Quaternion::Slerp(self->Rotation(), targetRotation, step * GrabSpeed * 2.0f));
    } else {
        // Covers a share of the remaining way: GrabSpeed 15 at a step of 0.02 gives 0.3. Clamping
        // prevents overshoot on long steps.
        movePosition(Vector3::Lerp(self->Position(), target, Mathf::Clamp01(step * GrabSpeed)));
        moveRotation(Quaternion::Slerp(self->Rotation(), targetRotation, step * GrabSpeed));
    }
}

// Pulls a dynamic body to the hand by velocity, so it can collide on the way, and hands it to the
// grabber within 0.0025 of the target.
void Grabbable::CheckRemoteGrabVelocity() {
    Grabber* to = flyingTo.Get();
    if (!to) return;
    engine::Rigidbody* body = rigid.Get();
    const Vector3 target = GetGrabberWithGrabPointOffset(to, GetClosestGrabPoint(to));
    if (body) body->SetUseGravity(false);
    Transform* self = GetTransform();
    if (Vector3::Distance(self->Position(), target) <= 0.0025f) {
        movePosition(target);
        moveRotation(grabTransform()->Rotation());
        if (body) body->SetVelocity(Vector3::Zero());
        to->GrabGrabbable(this);
        return;
    }
    // Without a body there is no velocity to steer, so only the arrival check above applies.
    if (!body) return;
    const Vector3 desired = (target - self->Position()) * MoveVelocityForce * Time::DeltaTime();
    body->SetVelocity(Vector3::MoveTowards(body->Velocity(), desired, 1.0f));
    body->SetRotation(
            Quaternion::Slerp(body->Rotation(), GetGrabbersAveragedRotation(), Time::DeltaTime() * GrabSpeed));
}

// Waits for a quick turn of the target hand, then launches once. The launched flag is cleared when
// the remote grab ends or its hand is gone, ready for the next one.
void Grabbable::CheckRemoteGrabFlick() {
    Grabber* to = flyingTo.Get();
    if (!_remoteGrabbing || !to) {
        initiatedFlick = false;
        return;
    }
    if (initiatedFlick) return;
    InputBridge* bridge = input.Get();
    if (!bridge) return;
    const float spin = bridge->GetControllerAngularVelocity(to->HandSide).Magnitude();
    // A negative lastFlickTime means no flick has happened yet; otherwise at least 0.1 seconds
    // must separate two launches.
    if (spin >= flickStartVelocity && (lastFlickTime < 0.0f || Time::Now() - lastFlickTime >= 0.1f)) InitiateFlick();
}

void Grabbable::InitiateFlick() {
    Grabber* to = flyingTo.Get();
    engine::Rigidbody* body = rigid.Get();
    // A flight time of zero (or less) has no finite launch velocity: refuse the flick.
    if (!to || !body || !(FlickSpeed > 0.0f)) return;
    initiatedFlick = true;
    lastFlickTime = Time::Now();
    const Vector3 start = GetTransform()->Position();
    const Vector3 hand = to->GetTransform()->Position();
    // FlickSpeed is used as the flight time in seconds, so a larger value gives a slower throw.
    // Under one metre it is shortened: 0.6 becomes 0.4.
    float time = FlickSpeed;
    if (Vector3::Distance(start, hand) < 1.0f) time /= 1.5f;
    // Solving for gravity 10 percent stronger than the engine's gives the launch extra upward
    // speed.
    const Vector3 gravity = engine::Physics::Gravity() * 1.1f;
    body->SetVelocity(GetVelocityToHitTargetByTime(start, hand, gravity, time));
}

// Splits the way to the target into a part along gravity and a part across it, then solves each
// for the given time. It assumes constant gravity and no drag.
Vector3 Grabbable::GetVelocityToHitTargetByTime(Vector3 start, Vector3 target, Vector3 gravity, float time) {
    if (!(time > 0.0f)) return Vector3::Zero();
    const Vector3 d = target - start;
    const float g = gravity.Magnitude();
    const bool hasGravity = g >= std::numeric_limits<float>::epsilon();
    // With practically no gravity the whole way counts as horizontal, and the result is a straight
    // line at distance over time.
    const Vector3 gravityUnit = hasGravity ? gravity / g : Vector3::Zero();
    Vector3 vertical = hasGravity ? Vector3::Project(d, gravityUnit) : Vector3::Zero();
    Vector3 horizontal = d - vertical;
    if (horizontal.Magnitude() < std::numeric_limits<float>::epsilon()) horizontal = Vector3::Zero();
    const float h = horizontal.Magnitude();
    float v = vertical.Magnitude();
    // Makes v the signed height of the target: negative when it lies below the start, in the
    // direction of gravity.
    if (Vector3::Dot(vertical, gravityUnit) > 0.0f) v = -v;
    const Vector3 horizontalUnit = h > 0.00001f ? horizontal / h : Vector3::Zero();
    // For a target 3 across and 1 up, gravity 10 and time 0.5, the speed across is 6 and the speed
    // up is (1 + 1.25) / 0.5 = 4.5. For a target 1 below, the upward speed is 0.5.
    return horizontalUnit * (h / time) - gravityUnit * ((v + 0.5f * g * time * time) / time);
}

}  // namespace Voq
