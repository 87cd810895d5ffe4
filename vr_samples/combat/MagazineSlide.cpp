/*
 * Carries one magazine through a gun's well, from first touch to locking and out again. A magazine
 * arrives by trigger, by direct call or preset at creation; once HeldMagazine is set, the
 * late-frame pass slides it along the well until it is near enough to lock. Locking joins it to
 * the gun and switches its Grabbable off, and detaching undoes both and empties the well. Ejecting
 * and grabbing share that detach, and lastEjectTime then holds off the next lock.
 */
#include "vr_samples/combat/MagazineSlide.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/Wait.h"
#include "vr_framework/grab/GrabPointTrigger.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/Grabber.h"
#include "vr_framework/grab/VRUtils.h"
#include "vr_framework/input/InputBridge.h"
#include "vr_samples/combat/RaycastWeapon.h"

namespace Voq::Samples {

namespace {
// Looks at the direct parent only; the result is null if the well has no parent or that parent has
// no rigid body.
engine::Rigidbody* ParentBody(const engine::Transform* well) {
    engine::Transform* parent = well->Parent();
    return parent ? parent->GetComponent<engine::Rigidbody>() : nullptr;
}
}  // namespace

void MagazineSlide::OnCreated() {
    grabClipArea = GetComponentInChildren<GrabberArea>();
    if (engine::Transform* parent = GetTransform()->Parent()) parentWeapon = parent->GetComponent<RaycastWeapon>();
    // A magazine preset in HeldMagazine takes the same path as one that arrives by trigger, and
    // locks later in OnLateFrame.
    if (Grabbable* mag = HeldMagazine.Get()) AttachGrabbableMagazine(mag, mag->GetComponent<engine::Collider>());
}

// A null magCollider is accepted: nothing is disabled here, and detachMagazine then has nothing to
// re-enable.
void MagazineSlide::AttachGrabbableMagazine(Grabbable* mag, engine::Collider* magCollider) {
    HeldMagazine = mag;
    mag->GetTransform()->SetParent(GetTransform(), true);
    HeldCollider = magCollider;
    if (magCollider) magCollider->SetEnabled(false);
}

void MagazineSlide::OnTriggerEnter(engine::Collider& other) {
    if (HeldMagazine) return;
    Grabbable* mag = other.GetComponent<Grabbable>();
    // A case-sensitive substring test, so the default "Clip" also accepts "PistolClip".
    if (mag && mag->GetGameObject()->Name().find(AcceptableMagazineName) != std::string::npos)
        AttachGrabbableMagazine(mag, &other);
}

void MagazineSlide::CheckGrabClipInput() {
    GrabberArea* area = grabClipArea.Get();
    // Without an AttachedWeapon the held test is skipped; with one, the gun must be in a hand
    // before its magazine can be taken.
    if (!HeldMagazine || !area || (AttachedWeapon && !AttachedWeapon->BeingHeld)) return;
    Grabber* open = area->GetOpenGrabber();
    const InputBridge* input = InputBridge::ExistingInstance();
    if (!open || !input) return;
    const bool gripDown = open->HandSide == ControllerHand::Left ? input->LeftGripDown : input->RightGripDown;
    if (gripDown) OnGrabClipArea(open);
}

void MagazineSlide::OnLateFrame() {
    // Runs first because it can empty the well; mag is read only afterwards.
    CheckGrabClipInput();
    Grabbable* mag = HeldMagazine.Get();
    if (!mag) return;
    engine::Transform* magT = mag->GetTransform();
    magT->SetParent(GetTransform(), true);
    if (lockedInPlace) {
        magT->SetLocalPosition(engine::Vector3::Zero());
        magT->SetLocalEulerAngles(engine::Vector3::Zero());
        return;
    }
    // Only along the well's axis, never above the seat.
    magT->SetLocalEulerAngles(engine::Vector3::Zero());
    // A local y of 0.03 becomes 0, while -0.05 stays. At unit scale the latter is 0.05 from the
    // seat, inside the default ClipSnapDistance of 0.075.
    magT->SetLocalPosition(engine::Vector3(0, std::min(magT->LocalPosition().y, 0.0f), 0));
    MagazineDistance = engine::Vector3::Distance(GetTransform()->Position(), magT->Position());
    const float now = engine::Time::Now();
    if (MagazineDistance < ClipSnapDistance) {
        if (!magazineInPlace && now - mag->LastGrabTime >= 1.0f && now - lastEjectTime >= 0.1f) attachMagazine();
        if (!mag->BeingHeld) magT->SetLocalPosition(engine::Vector3::Zero());
    } else if (MagazineDistance >= ClipUnsnapDistance && now - lastEjectTime >= 0.1f) {
        // Between the two distances (0.075 and 0.15 by default) the magazine just slides, so it
        // does not flicker between states. A locked one has already returned above and leaves only
        // by eject or grab.
        detachMagazine();
    }
}

void MagazineSlide::attachMagazine() {
    Grabbable* mag = HeldMagazine.Get();
    if (Grabber* hand = mag->GetPrimaryGrabber()) mag->DropItem(hand, false, false);
    // Keeps a magazine that locks within 0.1 s of the level load silent.
    if (ClipAttachSound && engine::Time::TimeSinceLevelLoad() > 0.1f)
        VRUtils::Instance()->PlaySpatialClipAt(ClipAttachSound, GetTransform()->Position(), 1.0f, 1.0f);
    mag->GetTransform()->SetLocalPosition(engine::Vector3::Zero());
    // Without a body on the parent no joint is made, and the late-frame pass alone keeps the
    // magazine seated.
    if (engine::Rigidbody* gunBody = ParentBody(GetTransform())) {
        auto* joint = mag->GetGameObject()->AddComponent<engine::FixedJoint>();
        joint->SetAutoConfigureConnectedAnchor(true);
        joint->SetAxis(engine::Vector3(0, 1, 0));
        joint->SetConnectedBody(gunBody);
    }
    if (RaycastWeapon* gun = parentWeapon.Get()) gun->OnAttachedAmmo();
    mag->SetEnabled(false);
    magazineInPlace = lockedInPlace = true;
}

Grabbable* MagazineSlide::detachMagazine() {
    Grabbable* mag = HeldMagazine.Get();
    if (!mag) return nullptr;
    VRUtils::Instance()->PlaySpatialClipAt(ClipDetachSound, GetTransform()->Position(), 1.0f, 0.9f);
    mag->GetTransform()->SetParent(nullptr, true);
    if (ParentBody(GetTransform()))
        if (auto* joint = mag->GetComponent<engine::FixedJoint>()) {
            joint->SetConnectedBody(nullptr);
            engine::Object::Destroy(joint);
        }
    if (engine::Collider* c = HeldCollider.Get()) c->SetEnabled(true);
    HeldCollider.Reset();
    if (RaycastWeapon* gun = parentWeapon.Get()) gun->OnDetachedAmmo();
    mag->SetEnabled(true);
    magazineInPlace = lockedInPlace = false;
    // Starts the 0.1 s in which OnLateFrame neither locks nor detaches a magazine.
    lastEjectTime = engine::Time::Now();
    HeldMagazine.Reset();
    return mag;
}

void MagazineSlide::OnGrabClipArea(Grabber* grabbedBy) {
    Grabbable* mag = HeldMagazine.Get();
    if (!mag || !grabbedBy) return;
    mag->SetEnabled(true);
    // This clears HeldMagazine, which is why mag was read beforehand; the grab needs the Grabbable
    // enabled again.
    detachMagazine();
    mag->SetEnabled(true);
    grabbedBy->GrabGrabbable(mag);
}

void MagazineSlide::EjectMagazine() {
    // Held as a Ref because the routine waits a physics step, during which the magazine may be
    // destroyed.
    engine::Ref<Grabbable> mag = detachMagazine();
    lastEjectTime = engine::Time::Now();
    StartCoroutine(EjectMagRoutine(mag));
}

engine::Routine MagazineSlide::EjectMagRoutine(engine::Ref<Grabbable> mag) {
    Grabbable* m = mag.Get();
    engine::Rigidbody* body = m ? m->GetComponent<engine::Rigidbody>() : nullptr;
    if (!body) co_return;
    engine::Transform* t = m->GetTransform();
    t->SetParent(GetTransform(), true);
    // A magazine nearer than the snap distance is first moved to 0.1 below the seat, beyond the
    // default 0.075.
    if (t->LocalPosition().y > -ClipSnapDistance) t->SetLocalPosition(engine::Vector3(0, -0.1f, 0));
    t->SetParent(nullptr, true);
    body->AddForce(-t->Up() * EjectForce, engine::ForceMode::VelocityChange);
    co_await engine::Wait::PhysicsStep();
    if (Grabbable* still = mag.Get()) still->GetTransform()->SetParent(nullptr, true);
}

}  // namespace Voq::Samples
