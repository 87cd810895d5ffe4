/*
 * Drives a physical hand after an anchor left under the controller. Start-up creates or adopts the
 * anchor, gathers the hand's solid colliders and detaches the hand to the scene root; each physics
 * step then turns the gap to the anchor into velocities. The frame update handles graphics, the
 * lag line, snapping back and the collision rules for flying and held objects, comparing the
 * grabber with wasHoldingObject to notice grabs and releases. Teleport, turn and move events come
 * in before/after pairs that carry the hand along with the rig.
 */
#include "vr_framework/hands/HandPhysics.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/routine/Wait.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/Grabber.h"
#include "vr_framework/grab/RemoteGrabber.h"
#include "vr_framework/locomotion/PlayerRotation.h"
#include "vr_framework/locomotion/PlayerTeleport.h"
#include "vr_framework/locomotion/SmoothLocomotion.h"

namespace Voq {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

void SetBehaviourEnabled(engine::Behaviour* b, bool enabled) {
    if (b) b->SetEnabled(enabled);
}

}  // namespace

bool HandPhysics::HoldingObject() const {
    Grabber* g = ThisGrabber.Get();
    return g && g->HoldingItem();
}

void HandPhysics::OnStarted() {
    rigid = GetComponent<engine::Rigidbody>();
    line = GetComponent<engine::LineRenderer>();
    Transform* hand = GetTransform();
    if (!AttachTo) AttachTo = engine::GameObject::Create("AttachToTransform")->GetTransform();
    Transform* anchor = AttachTo.Get();
    // The anchor takes the hand's parent while the hand still has one. After the detach at the end
    // of this method it would land at the scene root and no longer follow the controller.
    anchor->SetParent(hand->Parent(), true);
    anchor->SetPositionAndRotation(hand->Position(), hand->Rotation());
    auto* anchorBody = anchor->GetGameObject()->GetComponent<engine::Rigidbody>();
    if (!anchorBody) anchorBody = anchor->GetGameObject()->AddComponent<engine::Rigidbody>();
    anchorBody->SetUseGravity(false);
    anchorBody->SetIsKinematic(true);
    anchorBody->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    // The hand is moved by velocities, not by a joint.
    if (auto* joint = GetComponent<engine::ConfigurableJoint>()) engine::Object::Destroy(joint);
    // The model's starting pose is kept so that OnFrame can give the graphics the same offset
    // under the grabber's hand model.
    if (Transform* model = HandModel.Get()) {
        localHandOffset = model->LocalPosition();
        localHandOffsetRotation = model->LocalEulerAngles();
    }
    handColliders.clear();
    for (engine::Collider* c : GetComponentsInChildren<engine::Collider>()) {
        // Triggers and colliders that are off at this point stay out of the list, so
        // EnableHandColliders later cannot switch on one that was meant to be off.
        if (!c->Enabled() || c->IsTrigger()) continue;
        if (ColliderMaterial) c->SetMaterial(*ColliderMaterial);
        handColliders.emplace_back(c);
    }
    // Each unordered pair is visited once: three colliders give 0-1, 0-2 and 1-2.
    for (std::size_t i = 0; i < handColliders.size(); ++i)
        for (std::size_t j = i + 1; j < handColliders.size(); ++j)
            engine::Physics::IgnoreCollision(*handColliders[i], *handColliders[j], true);
    _priorParent = hand->Parent();
    hand->SetParent(nullptr, true);
    _started = true;
}

void HandPhysics::OnEnabled() {
    SetBehaviourEnabled(DisableGrabber.Get(), false);
    SetBehaviourEnabled(ThisGrabber.Get(), true);
    // The other remote grabber is switched off only when this hand has one to take its place.
    if (ThisRemoteGrabber) {
        ThisRemoteGrabber->SetEnabled(true);
        SetBehaviourEnabled(DisableRemoteGrabber.Get(), false);
    }
    Subscribe();
}

void HandPhysics::OnDisabled() {
    SetBehaviourEnabled(ThisGrabber.Get(), false);
    SetBehaviourEnabled(DisableGrabber.Get(), true);
    SetBehaviourEnabled(ThisRemoteGrabber.Get(), false);
    SetBehaviourEnabled(DisableRemoteGrabber.Get(), true);
    Unsubscribe();
}

void HandPhysics::Subscribe() {
    // Dropping earlier subscriptions first keeps a repeated call from running each handler twice.
    Unsubscribe();
    // The handlers hold a Ref and look the hand up on each call, so an event raised after its
    // destruction does nothing. Calls through the member pointers still reach overrides in derived
    // classes.
    engine::Ref<HandPhysics> self(this);
    auto call = [self](void (HandPhysics::*method)()) {
        return [self, method] {
            if (HandPhysics* h = self.Get()) (h->*method)();
        };
    };
    // The order matters: Unsubscribe pairs each index with the same event.
    _rigSubs = {PlayerTeleport::OnBeforeTeleport().Subscribe(call(&HandPhysics::LockLocalPosition)),
                PlayerTeleport::OnAfterTeleport().Subscribe(call(&HandPhysics::UnlockLocalPosition)),
                PlayerRotation::OnBeforeRotate().Subscribe(call(&HandPhysics::LockLocalPosition)),
                PlayerRotation::OnAfterRotate().Subscribe(call(&HandPhysics::UnlockLocalPosition)),
                SmoothLocomotion::OnBeforeMove().Subscribe(call(&HandPhysics::LockOffset)),
                SmoothLocomotion::OnAfterMove().Subscribe(call(&HandPhysics::UnlockOffset))};
}

void HandPhysics::Unsubscribe() {
    PlayerTeleport::OnBeforeTeleport().Unsubscribe(_rigSubs[0]);
    PlayerTeleport::OnAfterTeleport().Unsubscribe(_rigSubs[1]);
    PlayerRotation::OnBeforeRotate().Unsubscribe(_rigSubs[2]);
    PlayerRotation::OnAfterRotate().Unsubscribe(_rigSubs[3]);
    SmoothLocomotion::OnBeforeMove().Unsubscribe(_rigSubs[4]);
    SmoothLocomotion::OnAfterMove().Unsubscribe(_rigSubs[5]);
    _rigSubs = {};
}

void HandPhysics::OnFrame() {
    if (!_started) return;
    Grabber* grabber = ThisGrabber.Get();
    Transform* hand = GetTransform();
    Transform* anchor = AttachTo.Get();
    const bool holding = HoldingObject();

    // Hand graphics go over to the grabber's hand model while something is held.
    if (Transform* modelOffset = HandModelOffset.Get()) {
        Transform* graphics = grabber ? grabber->HandsGraphics.Get() : nullptr;
        if (holding && graphics) {
            modelOffset->SetParent(graphics, false);
            modelOffset->SetLocalPosition(localHandOffset);
            modelOffset->SetLocalEulerAngles(localHandOffsetRotation);
        } else if (!holding && HandModel) {
            modelOffset->SetParent(HandModel.Get(), false);
            modelOffset->SetLocalPositionAndRotation(Vector3::Zero(), Quaternion::Identity());
        }
    }
    if (!anchor) return;

    if (engine::LineRenderer* l = line.Get()) {
        // The line shows only while the hand lags more than 5 cm behind its anchor, for instance
        // when a wall holds it back.
        const bool far = Vector3::Distance(hand->Position(), anchor->Position()) > 0.05f;
        l->SetEnabled(far);
        if (far) {
            l->SetPositionCount(2);
            l->SetPosition(0, hand->Position());
            l->SetPosition(1, anchor->Position());
        }
    }

    // Remote flight: the object flying to this hand passes through it; collisions come back once the flight ends.
    Grabbable* flying = grabber ? grabber->RemoteGrabbingGrabbable() : nullptr;
    // If the flight ended in this hand, collisions are not restored here, because the object is
    // now held. When the flight switches from one object to another, this block releases the first
    // and the next block takes the second within the same frame.
    if (remoteIgnoredGrabbable && flying != remoteIgnoredGrabbable.Get()) {
        if (!(grabber && grabber->HeldGrabbable == remoteIgnoredGrabbable))
            IgnoreGrabbableCollisions(remoteIgnoredGrabbable.Get(), false);
        remoteIgnoredGrabbable.Reset();
    }
    if (flying && flying != remoteIgnoredGrabbable.Get()) {
        remoteIgnoredGrabbable = flying;
        IgnoreGrabbableCollisions(flying, true);
    }

    // Zero or a negative distance turns snapping off. The transform and the body are both moved so
    // that they agree on the new place.
    if (SnapBackDistance > 0.0f && Vector3::Distance(hand->Position(), anchor->Position()) > SnapBackDistance) {
        hand->SetPosition(anchor->Position());
        if (engine::Rigidbody* body = rigid.Get()) body->SetPosition(anchor->Position());
    }

    if (!anchor->GetGameObject()->ActiveInHierarchy()) {
        hand->SetParent(anchor, false);
        hand->SetLocalPositionAndRotation(Vector3::Zero(), Quaternion::Identity());
        return;
    }

    // The grabber has already let go when a release is noticed, so the object comes from
    // heldGrabbable, recorded at the grab.
    if (holding && !wasHoldingObject)
        OnGrabbedObject(grabber->HeldGrabbable.Get());
    else if (!holding && wasHoldingObject)
        OnReleasedObject(heldGrabbable.Get());
    wasHoldingObject = holding;
}

void HandPhysics::OnPhysicsStep() {
    engine::Rigidbody* body = rigid.Get();
    Transform* anchor = AttachTo.Get();
    if (!_started || !body || !anchor) return;
    Grabbable* held = HoldingObject() ? ThisGrabber->HeldGrabbable.Get() : nullptr;
    // When the grabbable has taken over the parenting of the hands, the body is moved straight to
    // the anchor instead of chasing it.
    if (held && held->DidParentHands()) {
        body->MovePosition(anchor->Position());
        body->MoveRotation(anchor->Rotation());
        return;
    }
    const float dt = engine::Time::FixedDeltaTime();
    // With the default gain of 1500 and a 0.02 s step, a gap of 0.1 m asks for 0.1 * 1500 * 0.02 =
    // 3 m/s. One step at that speed covers 0.06 m, or 60% of the gap, so the hand closes in
    // without overshooting.
    const Vector3 target = (anchor->Position() - GetTransform()->Position()) * HandVelocity * dt;
    body->SetVelocity(Vector3::MoveTowards(body->Velocity(), target, kMaxVelocityChange));

    const Quaternion delta = anchor->Rotation() * Quaternion::Inverse(GetTransform()->Rotation());
    float angle = 0.0f;
    Vector3 axis;
    delta.ToAngleAxis(angle, axis);
    // Takes the shorter way round: 270 degrees becomes -90.
    if (angle > 180.0f) angle -= 360.0f;
    // A rotation too small to define an axis can yield a non-finite one, which must not reach the
    // body.
    if (angle != 0.0f && std::isfinite(axis.x)) {
        // At a 0.02 s step, 10 degrees give a target of length 12, within one step's limit; 90
        // degrees give 108, approached by at most 20 per step.
        const Vector3 angularTarget = axis * angle * 60.0f * dt;
        body->SetAngularVelocity(
                Vector3::MoveTowards(body->AngularVelocity(), angularTarget, kMaxAngularVelocityChange));
    }
}

void HandPhysics::IgnoreGrabbableCollisions(Grabbable* grab, bool ignorePhysics) {
    if (!grab) return;
    for (engine::Collider* c : grab->GetComponentsInChildren<engine::Collider>(true))
        for (const auto& handCollider : handColliders)
            if (engine::Collider* h = handCollider.Get()) engine::Physics::IgnoreCollision(*c, *h, ignorePhysics);
}

void HandPhysics::SetHandCollidersEnabled(bool enabled) {
    for (const auto& ref : handColliders)
        if (engine::Collider* c = ref.Get(); c && c->Enabled() != enabled) c->SetEnabled(enabled);
}

void HandPhysics::DisableHandColliders() { SetHandCollidersEnabled(false); }
void HandPhysics::EnableHandColliders() { SetHandCollidersEnabled(true); }

void HandPhysics::OnGrabbedObject(Grabbable* grabbable) {
    heldGrabbable = grabbable;
    // The flag is read again at release, so it must not change during a hold, or the release would
    // undo the wrong measure.
    if (DisableHandCollidersOnGrab)
        DisableHandColliders();
    else
        IgnoreGrabbableCollisions(grabbable, true);
}

void HandPhysics::OnReleasedObject(Grabbable* grabbable) {
    if (heldGrabbable) {
        if (DisableHandCollidersOnGrab)
            EnableHandColliders();
        else
            StartCoroutine(UnignoreAfterRelease(engine::Ref<Grabbable>(grabbable)));
    }
    heldGrabbable.Reset();
}

// The reference is passed by value so that the coroutine keeps its own copy across the wait.
engine::Routine HandPhysics::UnignoreAfterRelease(engine::Ref<Grabbable> released) {
    co_await engine::Wait::Seconds(0.1f);
    // Held weakly: an object destroyed in the meantime is skipped.
    if (Grabbable* g = released.Get()) IgnoreGrabbableCollisions(g, false);
}

// The world pose is kept, so from here the hand moves rigidly with the anchor. Calls must
// alternate with UnlockLocalPosition: a second lock would record the anchor itself as the parent
// to return to.
void HandPhysics::LockLocalPosition() {
    _priorParent = GetTransform()->Parent();
    GetTransform()->SetParent(AttachTo.Get(), true);
}

void HandPhysics::UnlockLocalPosition() { GetTransform()->SetParent(_priorParent.Get(), true); }

void HandPhysics::LockOffset() {
    // Only the position is remembered. With an unrotated, unscaled anchor at x = 0 and the hand at
    // x = 0.1, the offset is 0.1; once the anchor has moved to x = 2, UnlockOffset puts the hand
    // at 2.1.
    if (Transform* anchor = AttachTo.Get())
        _priorLocalOffsetPosition = anchor->InverseTransformPoint(GetTransform()->Position());
}

void HandPhysics::UnlockOffset() {
    Transform* anchor = AttachTo.Get();
    if (!anchor) return;
    const Vector3 back = anchor->TransformPoint(_priorLocalOffsetPosition);
    // Differences of up to half a millimetre are left alone, which avoids needless writes to the
    // transform.
    if (Vector3::Distance(GetTransform()->Position(), back) > 0.0005f) GetTransform()->SetPosition(back);
}

}  // namespace Voq
