/*
 * Carries an item through its time in a hand, from grab to throw. GrabItem records the hand in
 * heldByGrabbers, puts a helper transform under it as the target pose, sets up the chosen physics
 * and calls the hooks; OnFrame then checks whether the hold must break and passes on input, while
 * OnPhysicsStep runs the update for the physics mode. DropItem undoes this and restores the body
 * settings that Initialize saved, so Initialize has to run before the first grab. Rig teleports,
 * turns and moves are bridged by a lock before and an unlock after.
 */
#include "vr_framework/grab/Grabbable.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "vr_framework/grab/GrabPoint.h"
#include "vr_framework/grab/GrabbableChild.h"
#include "vr_framework/grab/GrabbableEvents.h"
#include "vr_framework/grab/GrabbableSceneEvents.h"
#include "vr_framework/grab/Grabber.h"
#include "vr_framework/grab/Projectile.h"
#include "vr_framework/grab/SnapZone.h"
#include "vr_framework/input/InputBridge.h"
#include "vr_framework/locomotion/PlayerRotation.h"
#include "vr_framework/locomotion/PlayerTeleport.h"
#include "vr_framework/locomotion/SmoothLocomotion.h"
#include "vr_framework/locomotion/VoqPlayerController.h"

namespace Voq {

using engine::Mathf;
using engine::Quaternion;
using engine::Time;
using engine::Transform;
using engine::Vector3;

namespace {

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Rig events a held object follows, by kind.
enum MoveEvent { kBeforeTeleport, kAfterTeleport, kBeforeRotate, kAfterRotate, kBeforeMove, kAfterMove };

// Subscribing and unsubscribing both look the event up by kind, so an id is handed back to the
// event that issued it. The default branch serves kAfterMove.
engine::ConcurrentEvent<>& RigEvent(int kind) {
    switch (kind) {
        case kBeforeTeleport:
            return PlayerTeleport::OnBeforeTeleport();
        case kAfterTeleport:
            return PlayerTeleport::OnAfterTeleport();
        case kBeforeRotate:
            return PlayerRotation::OnBeforeRotate();
        case kAfterRotate:
            return PlayerRotation::OnAfterRotate();
        case kBeforeMove:
            return SmoothLocomotion::OnBeforeMove();
        default:
            return SmoothLocomotion::OnAfterMove();
    }
}

}  // namespace

Grabbable::Grabbable() = default;
Grabbable::~Grabbable() = default;

void Grabbable::OnCreated() { Initialize(); }

void Grabbable::Initialize() {
    // Runs once: a repeat during a hold would save the held settings as the originals and forget
    // the listed hooks and grabbers.
    if (initialized) return;
    initialized = true;
    col = GetComponent<engine::Collider>();
    _ownSnapZone = GetComponent<SnapZone>();
    rigid = GetComponent<engine::Rigidbody>();
    input = InputBridge::Instance();
    events.clear();
    for (GrabbableEvents* e : GetComponents<GrabbableEvents>()) events.emplace_back(e);
    collisions.clear();

    Transform* t = GetTransform();
    // A collider child without a body of its own uses its parent's, so grabbing it affects the
    // parent's body.
    if (!rigid && t->Parent()) rigid = t->Parent()->GetComponent<engine::Rigidbody>();
    if (engine::Rigidbody* body = rigid.Get()) {
        // These are the values restoreBody puts back at a drop, so they must be read before any
        // grab changes the body.
        initialCollisionMode = body->GetCollisionDetectionMode();
        initialInterpolationMode = body->Interpolation();
        wasKinematic = body->IsKinematic();
        usedGravity = body->UseGravity();
        body->SetMaxAngularVelocity(25.0f);
    }
    originalParent = t->Parent();
    validGrabbers.clear();
    if (Transform* parent = t->Parent()) {
        const Quaternion parentRotation = parent->Rotation();
        // With the parent turned to identity for a moment, TransformVector applies its scale
        // without mixing the axes: a parent scale of 2 and a local scale of 0.5 give 1. The true
        // rotation is put back at once.
        parent->SetRotation(Quaternion::Identity());
        OriginalScale = parent->TransformVector(t->LocalScale());
        parent->SetRotation(parentRotation);
    } else {
        OriginalScale = t->LocalScale();
    }
    initialHandPose = SelectedHandPose;
    initialHandPoseId = CustomHandPose;
    initialHandPoseType = handPoseType;
    // Asks for a body on this object itself, not the parent's found above, and for no joint. Items
    // that fail this get a looser hand-parenting distance and no rig move events.
    _canBeMoved = GetComponent<engine::Rigidbody>() != nullptr && GetComponent<engine::Joint>() == nullptr;

    if (MakeChildCollidersGrabbable) {
        for (engine::Collider* c : GetComponentsInChildren<engine::Collider>(true)) {
            engine::GameObject* o = c->GetGameObject();
            // A child with its own Grabbable stays separate, and one already relayed keeps its
            // existing parent.
            if (o->GetComponent<Grabbable>() || o->GetComponent<GrabbableChild>()) continue;
            o->AddComponent<GrabbableChild>()->ParentGrabbable = this;
        }
    }

    if (auto* relay = GetComponent<GrabbableSceneEvents>()) {
        _relay = relay;
        // The listeners hold a reference that turns null with the object, so a late event does
        // nothing.
        engine::Ref<Grabbable> self(this);
        _relayGrabSub = relay->onGrab.AddListener([self](Grabber*) {
            if (Grabbable* g = self.Get()) g->_wasTriggeredSinceGrab = false;
        });
        _relayTriggerSub = relay->onTriggerDown.AddListener([self] {
            if (Grabbable* g = self.Get()) g->_wasTriggeredSinceGrab = true;
        });
    }
}

void Grabbable::OnDestroyed() {
    if (GrabbableSceneEvents* relay = _relay.Get()) {
        relay->onGrab.RemoveListener(_relayGrabSub);
        relay->onTriggerDown.RemoveListener(_relayTriggerSub);
    }
    _relayGrabSub = _relayTriggerSub = 0;
    // Dropped while the holder list still exists, so the hand is told and doesn't go on holding a
    // destroyed object. No velocity is given and the parent is left alone.
    if (BeingHeld && !quitting) DropItem(false, false);
    UnsubscribeFromMoveEvents();
    // A hand still pulling this item in would otherwise wait for something that never arrives.
    if (Grabber* g = flyingTo.Get(); g && g->RemoteGrabbingGrabbable() == this) g->TryRelease();
}

// ---- Small operations -------------------------------------------------------------------------------------------

bool Grabbable::BeingHeldWithTwoHands() const {
    // Two hands can mean two holders of this object, or one here and one on the linked
    // SecondaryGrabbable. Both objects must be held in the second case.
    if (SecondaryGrabBehavior == OtherGrabBehavior::DualGrab && holderCount() > 1) return true;
    if (Grabbable* secondary = SecondaryGrabbable.Get()) return BeingHeld && secondary->BeingHeld;
    return false;
}

// Stays true for 0.1 s after the last frame with a contact: one at 5.00 s still counts at 5.08 s
// but not at 5.20 s.
bool Grabbable::RecentlyCollided() const { return !collisions.empty() || Time::Now() - lastCollisionSeconds <= 0.1f; }

Vector3 Grabbable::GrabPositionOffset() const {
    if (Transform* p = PrimaryGrabOffset.Get()) return p->LocalPosition();
    return Vector3::Zero();
}

Vector3 Grabbable::GrabRotationOffset() const {
    if (Transform* p = PrimaryGrabOffset.Get()) return p->LocalEulerAngles();
    return Vector3::Zero();
}

Vector3 Grabbable::grabPosition() const {
    if (Transform* p = PrimaryGrabOffset.Get()) return p->Position();
    return GetTransform()->Position();
}

SnapZone* Grabbable::OwnSnapZone() const { return _ownSnapZone.Get(); }
void Grabbable::SetOwnSnapZone(SnapZone* zone) { _ownSnapZone = zone; }

void Grabbable::AddEvents(GrabbableEvents* e) {
    if (!e) return;
    for (const auto& listed : events)
        if (listed.Get() == e) return;
    events.emplace_back(e);
}

void Grabbable::ResetParent() { GetTransform()->SetParent(originalParent.Get()); }
void Grabbable::UpdateOriginalParent() { originalParent = GetTransform()->Parent(); }
void Grabbable::UpdateOriginalParent(Transform* parent) { originalParent = parent; }
ControllerHand Grabbable::GetControllerHand(const Grabber* g) { return g ? g->HandSide : ControllerHand::None; }
void Grabbable::ResetScale() { GetTransform()->SetLocalScale(OriginalScale); }

Grabber* Grabbable::holderAt(std::size_t index) const {
    // Gives null for a missing list, an index past its end and a destroyed hand alike, so callers
    // need one test.
    return heldByGrabbers && index < heldByGrabbers->size() ? (*heldByGrabbers)[index].Get() : nullptr;
}

bool Grabbable::IsGrabbable() {
    if (!IsActiveAndEnabled()) return false;
    // A held item stays open to another hand for SwapHands and DualGrab. With DualGrab and a
    // SecondaryGrabbable it is closed, since the second hand belongs on that linked object.
    if (BeingHeld) {
        if (SecondaryGrabBehavior == OtherGrabBehavior::None) return false;
        if (SecondaryGrabBehavior == OtherGrabBehavior::DualGrab && SecondaryGrabbable) return false;
    }
    if (Grabbable* other = OtherGrabbableMustBeGrabbed.Get(); other && !other->BeingHeld) return false;
    return true;
}

Grabber* Grabbable::GetPrimaryGrabber() {
    if (!heldByGrabbers) return nullptr;
    for (const auto& ref : *heldByGrabbers) {
        Grabber* g = ref.Get();
        // Being listed is not enough: the hand must itself name this as its held object. If two
        // hands do, the earlier one in the list is primary.
        if (g && g->HeldGrabbable.Get() == this) return g;
    }
    return nullptr;
}

Grabber* Grabbable::GetClosestGrabber() {
    Grabber* closest = nullptr;
    const Vector3 at = grabPosition();
    for (const auto& ref : validGrabbers) {
        Grabber* g = ref.Get();
        if (g && Vector3::Distance(g->GetTransform()->Position(), at) < 9999.0f) closest = g;
    }
    return closest;
}

void Grabbable::AddValidGrabber(Grabber* grabber) {
    for (const auto& ref : validGrabbers)
        if (ref.Get() == grabber) return;
    validGrabbers.emplace_back(grabber);
}

void Grabbable::RemoveValidGrabber(Grabber* grabber) {
    std::erase_if(validGrabbers, [grabber](const engine::Ref<Grabber>& r) { return r.Get() == grabber; });
}

void Grabbable::RequestSpringTime(float seconds) {
    // A request can lengthen the time but not shorten it: at 10 s, asking for 0.5 and then 0.2
    // leaves the end at 10.5.
    requestSpringTime = std::max(requestSpringTime, Time::Now() + seconds);
}

void Grabbable::Release(Vector3 velocity, Vector3 angularVelocity) {
    // ThrowForceMultiplier scales the linear velocity alone: with 1.5, a throw at 2 m/s leaves at
    // 3 m/s and its spin is unchanged.
    const Vector3 scaled = velocity * ThrowForceMultiplier;
    // Every component of both vectors must be finite: a non-finite velocity would fling the body out of the world.
    if (!Finite(scaled) || !Finite(angularVelocity)) return;
    if (engine::Rigidbody* body = rigid.Get()) {
        body->SetVelocity(scaled);
        body->SetAngularVelocity(angularVelocity);
    }
}

bool Grabbable::IsValidCollision(engine::Collider* c) {
    if (!c) return false;
    // Matches part of the name, so an object called "ClipHolder" is left out too. Renaming scene
    // objects can therefore change which contacts count.
    const std::string& name = c->GetTransform()->Name();
    for (const char* word : {"Projectile", "Bullet", "Clip", "Joint"})
        if (name.find(word) != std::string::npos) return false;
    // A character controller is not just refused: the pair is also set to ignore each other, so a
    // held item can't push the player.
    if (auto* controller = c->GetComponent<engine::CharacterController>()) {
        if (engine::Collider* own = col.Get(); own && own != controller)
            engine::Physics::IgnoreCollision(*own, *controller);
        return false;
    }
    return true;
}

VoqPlayerController* Grabbable::GetVoqPlayerController() {
    if (VoqPlayerController* p = _player.Get()) return p;
    // The tagged rig is tried first and a search of the scene is the fallback. The result is
    // cached until that object dies.
    if (engine::GameObject* rig = engine::GameObject::FindWithTag("Player"))
        _player = rig->GetComponentInChildren<VoqPlayerController>();
    if (!_player) _player = engine::Object::FindObjectOfType<VoqPlayerController>();
    return _player.Get();
}

Transform* Grabbable::grabTransform() {
    if (Transform* t = _grabTransform.Get()) return t;
    // Made on first use and kept; a grab moves it under the hand, where it marks the pose the item
    // should reach.
    auto* o = engine::GameObject::Create("Grab Transform", GetTransform());
    _grabTransform = o->GetTransform();
    return o->GetTransform();
}

Transform* Grabbable::grabTransformSecondary() {
    if (Transform* t = _grabTransformSecondary.Get()) return t;
    auto* o = engine::GameObject::Create("Grab Transform Secondary", GetTransform());
    _grabTransformSecondary = o->GetTransform();
    return o->GetTransform();
}

void Grabbable::addGrabber(Grabber* g) {
    // The list stays null until a hand is first added or removed, and DropItem reads null as
    // nothing to undo.
    if (!heldByGrabbers) heldByGrabbers = std::make_unique<std::vector<engine::Ref<Grabber>>>();
    for (const auto& ref : *heldByGrabbers)
        if (ref.Get() == g) return;
    heldByGrabbers->emplace_back(g);
}

void Grabbable::removeGrabber(Grabber* g) {
    if (!heldByGrabbers) heldByGrabbers = std::make_unique<std::vector<engine::Ref<Grabber>>>();
    auto& list = *heldByGrabbers;
    // Destroyed hands are swept out along with the one asked for, so they don't inflate the holder
    // count.
    std::erase_if(list, [g](const engine::Ref<Grabber>& r) { return r.Get() == g || !r; });
    // Also forget the last holder that has moved on to another object.
    for (std::size_t i = list.size(); i-- > 0;) {
        Grabber* h = list[i].Get();
        if (h && h->HeldGrabbable && h->HeldGrabbable.Get() != this) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
}

// ---- Grab points ------------------------------------------------------------------------------------------------

Transform* Grabbable::GetClosestGrabPoint(Grabber* grabber) {
    // With no points or no hand the result is null, and callers then use the item's own origin.
    if (GrabPoints.empty() || !grabber) return nullptr;
    Transform* best = nullptr;
    float bestDistance = 9999.0f;
    float bestAngle = 360.0f;
    const Vector3 at = grabber->GetTransform()->Position();
    const Quaternion handRotation = grabber->GetTransform()->Rotation();
    const std::size_t count = GrabPoints.size();
    for (std::size_t i = 0; i < count; ++i) {
        Transform* entry = GrabPoints[i].Get();
        if (!entry) continue;
        const float d = Vector3::Distance(entry->Position(), at);
        // A farther point can't win, whatever its angle; an equally distant one still goes on to
        // the angle tests.
        if (d > bestDistance) continue;
        GrabPoint* point = entry->GetComponent<GrabPoint>();
        if (!point) {
            best = entry;
            bestDistance = d;
            continue;
        }
        if (grabber->HandSide == ControllerHand::Right && !point->RightHandIsValid) continue;
        if (grabber->HandSide == ControllerHand::Left && !point->LeftHandIsValid) continue;
        // A quaternion and its negative are the same rotation, hence the absolute value. The angle
        // is twice the arc cosine: a dot of 0.9239 gives 2 x 22.5 = 45 degrees. Near 1 it is taken
        // as 0, where rounding would dominate.
        const float dot = std::fabs(Quaternion::Dot(handRotation, entry->Rotation()));
        const float angle = dot > 0.999999f ? 0.0f : 2.0f * std::acos(std::min(dot, 1.0f)) * Mathf::Rad2Deg;
        if (angle > point->MaxDegreeDifferenceAllowed) continue;
        // A nearer point must also be no worse in angle than the best so far, unless its limit is
        // 360. After a point at 0.10 m and 10 degrees, one at 0.05 m and 30 degrees loses with a
        // limit of 90 but wins with 360.
        if (angle <= bestAngle || point->MaxDegreeDifferenceAllowed == 360.0f) {
            best = entry;
            bestDistance = d;
            bestAngle = angle;
        }
    }
    return best;
}

// ---- Grabbing ---------------------------------------------------------------------------------------------------

void Grabbable::GrabItem(Grabber* grabbedBy) {
    if (!grabbedBy) return;
    if (BeingHeld) {
        if (SecondaryGrabBehavior == OtherGrabBehavior::DualGrab) {
            secondaryGrab(grabbedBy);
            return;
        }
        // Without DualGrab the new hand takes over: the old one lets go first, with no throw
        // velocity, and then the grab goes on as for a free item.
        DropItem(false, true);
    }
    BeingHeld = true;
    LastGrabTime = Time::Now();
    // Ends a remote flight, so OnPhysicsStep stops pulling the item now that a hand has it.
    ResetGrabbing();

    Transform* point = GetClosestGrabPoint(grabbedBy);
    // Set before the helper is placed, because GrabPositionOffset and GrabRotationOffset read it.
    PrimaryGrabOffset = point;
    SecondaryGrabOffset = nullptr;
    GrabPoint* gp = point ? point->GetComponent<GrabPoint>() : nullptr;
    ActiveGrabPoint = gp;
    if (gp) {
        CustomHandPose = gp->HandPose;
        SelectedHandPose = gp->SelectedHandPose;
        handPoseType = gp->handPoseType;
    } else {
        // Without a grab point the item's own pose returns, so the pose of an earlier point
        // doesn't linger.
        CustomHandPose = initialHandPoseId;
        SelectedHandPose = initialHandPose;
        handPoseType = initialHandPoseType;
    }

    // Must come before rotateGrabber, which finds the hand through this list.
    addGrabber(grabbedBy);
    Transform* gt = grabTransform();
    gt->SetParent(grabbedBy->GetTransform(), true);
    rotateGrabber(false);
    if (GrabMechanic == GrabType::Precise) {
        // The helper copies the item's present pose and then travels with the hand, which
        // preserves the offset at the moment of the grab.
        gt->SetPositionAndRotation(GetTransform()->Position(), GetTransform()->Rotation());
    } else {
        gt->SetLocalRotation(Quaternion::Identity());
        // Negated so that the grab point lands on the hand's origin: a point at (0, 0, 0.1) in the
        // item puts the helper at (0, 0, -0.1) in the hand.
        gt->SetLocalPosition(-GrabPositionOffset());
    }

    // A projectile's own fixed joint is removed immediately, so it can't pin the item in place
    // against the hold set up next.
    if (GetComponent<Projectile>())
        if (auto* fixed = GetComponent<engine::FixedJoint>()) engine::Object::DestroyImmediate(fixed);

    switch (GrabPhysics) {
        case GrabPhysics::PhysicsJoint:
            setupConfigJointGrab(grabbedBy, GrabMechanic);
            break;
        case GrabPhysics::Kinematic:
            setupKinematicGrab(grabbedBy, GrabMechanic);
            break;
        case GrabPhysics::FixedJoint:
            setupFixedJointGrab(grabbedBy, GrabMechanic);
            break;
        case GrabPhysics::Velocity:
            setupVelocityGrab(grabbedBy, GrabMechanic);
            break;
        case GrabPhysics::None:
            break;
    }
    // Clears speed left from a fall or flight, so the hold begins at rest.
    if (engine::Rigidbody* body = rigid.Get()) {
        body->SetVelocity(Vector3::Zero());
        body->SetAngularVelocity(Vector3::Zero());
    }

    // The list is fixed once initialised; a component destroyed by an earlier hook reads as null and is skipped.
    for (std::size_t i = 0; i < events.size(); ++i)
        if (GrabbableEvents* ev = events[i].Get()) ev->OnGrab(grabbedBy);
    // A hook may have let go at once (a grab action hands the hand something else): then nothing more is set up.
    if (!BeingHeld || grabbedBy->HeldGrabbable.Get() != this) return;

    checkParentHands(grabbedBy);
    if (GrabMechanic == GrabType::Precise && SnapHandModel && PrimaryGrabOffset && grabbedBy->HandsGraphics) {
        Transform* hand = grabbedBy->HandsGraphics.Get();
        hand->SetParent(PrimaryGrabOffset.Get(), true);
        hand->SetLocalPosition(grabbedBy->handsGraphicsGrabberOffset());
        hand->SetLocalEulerAngles(grabbedBy->handsGraphicsGrabberOffsetRotation());
    }
    // Placed after the hooks and the early return, so an item that a hook has dropped doesn't stay
    // subscribed to the rig.
    SubscribeToMoveEvents();

    if (HideHandGraphics) grabbedBy->HideHandGraphics();
    journeyLength = Vector3::Distance(grabPosition(), grabbedBy->GetTransform()->Position());
}

void Grabbable::secondaryGrab(Grabber* grabber) {
    Transform* point = GetClosestGrabPoint(grabber);
    // PrimaryGrabOffset is left alone, so the first hand keeps its point. This one is null when no
    // point suits the second hand.
    SecondaryGrabOffset = point;
    addGrabber(grabber);
    Transform* gt = grabTransformSecondary();
    gt->SetParent(grabber->GetTransform(), true);
    if (GrabMechanic == GrabType::Precise)
        gt->SetPositionAndRotation(GetTransform()->Position(), GetTransform()->Rotation());
    else
        gt->SetLocalRotation(Quaternion::Identity());
    checkParentHands(grabber);
    if (GrabMechanic == GrabType::Precise && SnapHandModel && point && grabber->HandsGraphics) {
        Transform* hand = grabber->HandsGraphics.Get();
        hand->SetParent(point, true);
        hand->SetLocalPosition(grabber->handsGraphicsGrabberOffset());
        hand->SetLocalEulerAngles(grabber->handsGraphicsGrabberOffsetRotation());
    }
    LastGrabTime = Time::Now();
    if (HideHandGraphics) grabber->HideHandGraphics();
    journeyLength = Vector3::Distance(grabPosition(), grabber->GetTransform()->Position());
}

void Grabbable::rotateGrabber(bool lerp) {
    Grabber* g = GetPrimaryGrabber();
    // Falls back to the first listed hand for the moment when no listed hand yet names this item
    // as held.
    if (!g && heldByGrabbers && !heldByGrabbers->empty()) g = holderAt(0);
    if (!g) return;
    // The hand's grabber turns opposite to the grab point: a point turned 30 degrees about y gives
    // -30. When lerping, a frame of 1/60 s covers 20/60, a third of what remains.
    const Quaternion target = Quaternion::Inverse(Quaternion::Euler(GrabRotationOffset()));
    Transform* t = g->GetTransform();
    t->SetLocalRotation(lerp ? Quaternion::Slerp(t->LocalRotation(), target, Time::DeltaTime() * 20.0f) : target);
}

void Grabbable::GrabRemoteItem(Grabber* grabbedBy) {
    if (!grabbedBy) return;
    // Starts a flight without taking hold: BeingHeld stays as it was, and OnPhysicsStep advances
    // the flight until ResetGrabbing ends it.
    flyingTo = grabbedBy;
    Transform* gt = grabTransform();
    gt->SetParent(grabbedBy->GetTransform(), true);
    gt->SetLocalEulerAngles(Vector3::Zero());
    gt->SetLocalPosition(-GrabPositionOffset());
    gt->SetLocalEulerAngles(GrabRotationOffset());
    _remoteGrabbing = true;
}

void Grabbable::ResetGrabbing() {
    if (engine::Rigidbody* body = rigid.Get()) body->SetIsKinematic(wasKinematic);
    flyingTo.Reset();
    _remoteGrabbing = false;
    collisions.clear();
}

void Grabbable::DropItem(Grabber* droppedBy) { DropItem(droppedBy, true, true); }
void Grabbable::DropItem(bool resetVelocity, bool resetParent) {
    DropItem(GetPrimaryGrabber(), resetVelocity, resetParent);
}

void Grabbable::restoreBody() {
    engine::Rigidbody* body = rigid.Get();
    if (!body) return;
    // Puts back the settings from Initialize, not those from just before the grab, so changes made
    // to the body in between are lost.
    body->SetIsKinematic(wasKinematic);
    body->SetUseGravity(usedGravity);
    body->SetInterpolation(initialInterpolationMode);
    body->SetCollisionDetectionMode(initialCollisionMode);
}

void Grabbable::DropItem(Grabber* droppedBy, bool resetVelocity, bool resetParent) {
    if (!heldByGrabbers) {
        BeingHeld = false;
        return;
    }
    // Null matches too when no hand is primary, so an item whose holder has gone still gets the
    // full cleanup.
    if (droppedBy == GetPrimaryGrabber()) {
        // Asked before removeGrabber, since afterwards one hand is left and the answer would be
        // no.
        const bool twoHanded = BeingHeldWithTwoHands();
        if (resetParent) ResetParent();
        if (engine::ConfigurableJoint* j = connectedJoint.Get()) {
            j->SetAnchor(Vector3::Zero());
            j->SetConnectedBody(nullptr);
        }
        connectedJoint.Reset();
        // For this mode the joint sits on the hand, so it is looked up there and not on the item.
        if (GrabPhysics == GrabPhysics::FixedJoint && droppedBy)
            if (auto* fixed = droppedBy->GetComponent<engine::FixedJoint>()) engine::Object::DestroyImmediate(fixed);
        if (droppedBy) droppedBy->DidDrop();
        UnsubscribeFromMoveEvents();
        PrimaryGrabOffset = nullptr;
        clearLookAtTransform();
        removeGrabber(droppedBy);
        didParentHands = false;

        if (twoHanded) {
            // The remaining hand drops the item and grabs it afresh, which makes it primary with
            // its own grab point and physics setup.
            if (TwoHandedDropBehavior == TwoHandedDropMechanic::Transfer) {
                if (Grabber* holder = holderAt(0)) {
                    Transform* hand = holder->HandsGraphics.Get();
                    Vector3 handLocalPos;
                    Quaternion handLocalRot = Quaternion::Identity();
                    if (hand) {
                        Transform* handParent = hand->Parent();
                        // Parenting the model under the item for a moment turns its world pose
                        // into one relative to the item. That pose is put back after the new grab,
                        // so a precise grip doesn't visibly jump.
                        hand->SetParent(GetTransform(), true);
                        handLocalPos = hand->LocalPosition();
                        handLocalRot = hand->LocalRotation();
                        hand->SetParent(handParent, true);
                    }
                    DropItem(holder);
                    holder->GrabGrabbable(this);
                    if (ParentHandModel && GrabMechanic == GrabType::Precise && hand) {
                        Transform* handParent = hand->Parent();
                        hand->SetParent(GetTransform(), true);
                        hand->SetLocalPositionAndRotation(handLocalPos, handLocalRot);
                        hand->SetParent(handParent, true);
                    }
                }
                // The nested drop has already restored the body and called the release hooks for
                // the remaining hand, so returning here avoids doing so twice.
                BeingHeld = holderCount() > 0;
                return;
            }
            if (TwoHandedDropBehavior == TwoHandedDropMechanic::Drop) {
                // The second hand may be on the linked object or on this one. In the latter case
                // the call recurses with that hand as the holder to drop.
                Grabbable* secondary = SecondaryGrabbable.Get();
                if (secondary && secondary->BeingHeld)
                    secondary->DropItem(false, false);
                else if (Grabber* holder = holderAt(0))
                    DropItem(holder);
            }
        }

        BeingHeld = false;
        LastDropTime = Time::Now();
        if (GrabPhysics != GrabPhysics::None) restoreBody();
        // Comes after restoreBody, which would otherwise bring back a kinematic start state.
        // Constraints are lifted only when they freeze everything; partial ones stay.
        if (ForceDisableKinematicOnDrop)
            if (engine::Rigidbody* body = rigid.Get()) {
                body->SetIsKinematic(false);
                if (body->Constraints() == engine::RigidbodyConstraints::FreezeAll)
                    body->SetConstraints(engine::RigidbodyConstraints::None);
            }
        // Hooks run with BeingHeld already false and the body restored, so they see a free item.
        for (std::size_t i = 0; i < events.size(); ++i)
            if (GrabbableEvents* ev = events[i].Get()) ev->OnRelease();
        CustomHandPose = initialHandPoseId;
        SelectedHandPose = initialHandPose;
        handPoseType = initialHandPoseType;

        engine::Rigidbody* body = rigid.Get();
        // Applied last, once the body's original kinematic state is back. Inactive items and the
        // None mode get no throw.
        if (body && resetVelocity && droppedBy && AddControllerVelocityOnDrop && GrabPhysics != GrabPhysics::None &&
            GetGameObject()->ActiveInHierarchy()) {
            // The hand's averaged motion and its body's own velocity are added: 2 m/s and 1 m/s in
            // the same direction give 3 m/s before the multiplier.
            Vector3 velocity = droppedBy->GetGrabberAveragedVelocity();
            Vector3 angular = droppedBy->GetGrabberAveragedAngularVelocity();
            if (engine::Rigidbody* handBody = droppedBy->GetRigidbody()) {
                velocity += handBody->Velocity();
                angular += handBody->AngularVelocity();
            }
            Release(velocity, angular);
        }
    } else if (holderCount() > 1) {
        // A hand that isn't primary just leaves: the item stays with the first hand, and neither
        // the release hooks nor the body restore run.
        droppedBy->DidDrop();
        removeGrabber(droppedBy);
        SecondaryGrabOffset = nullptr;
    }
    // Counts again instead of trusting the flag: with TwoHandedDropMechanic::None the other hand
    // is still listed, so the item goes back to being held.
    BeingHeld = holderCount() > 0;
}

void Grabbable::clearLookAtTransform() {
    // Only a helper carrying this name is destroyed; a transform assigned in the scene is just
    // unlinked.
    if (Transform* t = SecondaryLookAtTransform.Get(); t && t->Name() == "LookAtTransformTemp")
        engine::Object::Destroy(t->GetGameObject());
    SecondaryLookAtTransform.Reset();
}

// ---- Hand model -------------------------------------------------------------------------------------------------

void Grabbable::checkParentHands(Grabber* g) {
    if (!ParentHandModel || !g) return;
    if (GrabMechanic == GrabType::Precise) {
        parentHandGraphics(g);
    } else {
        const float d = Vector3::Distance(grabTransform()->Position(), GetTransform()->Position());
        // A snapped item must reach the hand before the model is tied to it: within 1 mm if it can
        // move, within 10 cm if it can't. Until then didParentHands stays false and OnFrame tries
        // again.
        if (_canBeMoved ? d < 0.001f : d < 0.1f) {
            parentHandGraphics(g);
            if (!_canBeMoved) positionHandGraphics(g);
        } else {
            return;
        }
    }
    if (Transform* hand = g->HandsGraphics.Get()) {
        hand->SetLocalEulerAngles(Vector3::Zero());
        hand->SetLocalPosition(g->handsGraphicsGrabberOffset());
    }
}

void Grabbable::parentHandGraphics(Grabber* g) {
    // The parent is the primary grab point even for a second hand, and the item itself if there is
    // none.
    if (Transform* hand = g->HandsGraphics.Get())
        hand->SetParent(PrimaryGrabOffset ? PrimaryGrabOffset.Get() : GetTransform(), true);
    didParentHands = true;
}

void Grabbable::positionHandGraphics(Grabber* g) {
    if (!ParentHandModel || !didParentHands || GrabMechanic != GrabType::Snap || !g) return;
    if (Transform* hand = g->HandsGraphics.Get()) {
        hand->SetLocalPosition(g->handsGraphicsGrabberOffset());
        hand->SetLocalEulerAngles(Vector3::Zero());
    }
}

// ---- Per frame --------------------------------------------------------------------------------------------------

void Grabbable::filterCollisions() {
    for (auto it = collisions.begin(); it != collisions.end(); ++it) {
        engine::Collider* c = it->Get();
        if (!c || !c->Enabled() || !c->GetGameObject()->ActiveInHierarchy()) {
            collisions.erase(it);
            // Erasing invalidates the iterator, so each call removes at most one stale entry and
            // the following frames take the rest.
            return;
        }
    }
}

void Grabbable::OnFrame() {
    if (!BeingHeld) return;
    if (!heldByGrabbers) {
        DropItem(nullptr, true, true);
        return;
    }
    filterCollisions();
    // Kept for the lock functions, which rig events may call between frames.
    _priorPrimaryGrabber = GetPrimaryGrabber();
    const float now = Time::Now();
    if (!collisions.empty()) {
        lastCollisionSeconds = now;
        lastNoCollisionSeconds = 0.0f;
    } else {
        lastNoCollisionSeconds += Time::DeltaTime();
    }
    const Vector3 position = GetTransform()->Position();
    // A jump of more than 0.1 m between frames counts as a teleport and suspends the
    // break-distance test for 0.2 s: a jump at 3.0 s keeps it off until 3.2 s. Otherwise a
    // teleport could tear the item from the hand.
    if (Vector3::Distance(position, previousPosition) > 0.1f) lastItemTeleportTime = now;
    recentlyTeleported = lastItemTeleportTime >= 0.0f && now - lastItemTeleportTime < 0.2f;

    // By index: a hook may drop the object and shrink the holder list.
    for (std::size_t i = 0; heldByGrabbers && i < heldByGrabbers->size(); ++i) {
        Grabber* holder = (*heldByGrabbers)[i].Get();
        if (!holder) continue;
        // A BreakDistance of 0 or less switches the test off. Distance is measured to the grab
        // point if there is one, not to the item's centre.
        if (!recentlyTeleported && BreakDistance > 0.0f &&
            Vector3::Distance(holder->GetTransform()->Position(), grabPosition()) > BreakDistance) {
            engine::Log::Info("Break Distance Exceeded. Dropping item.");
            DropItem(holder, true, true);
            // The drop has changed the holder list, so the loop stops and any other hand is
            // checked next frame.
            break;
        }
        Grabbable* other = OtherGrabbableMustBeGrabbed.Get();
        if (other && !other->BeingHeld && GetComponent<engine::ConfigurableJoint>()) {
            DropItem(holder, true, true);
            break;
        }
        callEvents(holder);
    }

    if (BeingHeld) {
        Grabber* primary = GetPrimaryGrabber();
        // Retries the parenting that a snap grab postponed because the item was still on its way.
        if (ParentHandModel && !didParentHands) checkParentHands(primary);
        positionHandGraphics(primary);
        if (TwoHandedRotation == TwoHandedRotationType::LookAtSecondary && GrabPhysics == GrabPhysics::PhysicsJoint)
            checkSecondaryLook();
    }
    previousPosition = GetTransform()->Position();
}

void Grabbable::callEvents(Grabber* g) {
    // A grabber with no hand side has no buttons to read, so it raises no input hooks.
    if (events.empty() || !g || g->HandSide == ControllerHand::None) return;
    InputBridge* bridge = input.Get();
    if (!bridge) return;
    const bool right = g->HandSide == ControllerHand::Right;
    for (std::size_t i = 0; i < events.size(); ++i) {
        GrabbableEvents* e = events[i].Get();
        if (!e) continue;
        // The bridge is re-read before each test: a hook may change it.
        e->OnGrip(right ? bridge->RightGrip : bridge->LeftGrip);
        e->OnTrigger(right ? bridge->RightTrigger : bridge->LeftTrigger);
        if (right ? bridge->RightTriggerUp : bridge->LeftTriggerUp) e->OnTriggerUp();
        if (right ? bridge->RightTriggerDown : bridge->LeftTriggerDown) e->OnTriggerDown();
        if (right ? bridge->AButton : bridge->XButton) e->OnButton1();
        if (right ? bridge->AButtonDown : bridge->XButtonDown) e->OnButton1Down();
        if (right ? bridge->AButtonUp : bridge->XButtonUp) e->OnButton1Up();
        if (right ? bridge->BButton : bridge->YButton) e->OnButton2();
        if (right ? bridge->BButtonDown : bridge->YButtonDown) e->OnButton2Down();
        if (right ? bridge->BButtonUp : bridge->YButtonUp) e->OnButton2Up();
    }
}

// ---- Per physics step -------------------------------------------------------------------------------------------

void Grabbable::OnPhysicsStep() {
    // Comes before the BeingHeld test because a flying item isn't held yet.
    if (_remoteGrabbing) UpdateRemoteGrab();
    if (!BeingHeld) return;
    // Contacts are gathered afresh for each step, and OnCollisionStay adds back the ones that
    // last. One that ends without an exit call therefore doesn't stick.
    if (!collisions.empty()) collisions.clear();
    switch (GrabPhysics) {
        case GrabPhysics::PhysicsJoint:
            UpdatePhysicsJoints();
            break;
        case GrabPhysics::Kinematic:
            UpdateKinematicPhysics();
            break;
        case GrabPhysics::FixedJoint:
            UpdateFixedJoints();
            break;
        case GrabPhysics::Velocity:
            UpdateVelocityPhysics();
            break;
        case GrabPhysics::None:
            break;
    }
}

void Grabbable::addCollision(engine::Collider* c) {
    if (!c || !IsValidCollision(c)) return;
    // Enter, stay and several contact points can all report the same collider, which is listed
    // once.
    for (const auto& r : collisions)
        if (r.Get() == c) return;
    collisions.emplace_back(c);
}

void Grabbable::OnCollisionEnter(const engine::Collision& collision) {
    if (BeingHeld) addCollision(collision.collider);
}

void Grabbable::OnCollisionStay(const engine::Collision& collision) {
    if (!BeingHeld) return;
    for (const auto& contact : collision.contacts) addCollision(contact.otherCollider);
}

void Grabbable::OnCollisionExit(const engine::Collision& collision) {
    if (!BeingHeld) return;
    std::erase_if(collisions, [&](const engine::Ref<engine::Collider>& r) { return r.Get() == collision.collider; });
}

// ---- Rig movement -----------------------------------------------------------------------------------------------

void Grabbable::SubscribeToMoveEvents() {
    // The flag prevents double subscriptions, which would lock and unlock twice per rig move.
    if (!_canBeMoved || subscribedToEvents || GrabPhysics == GrabPhysics::None) return;
    subscribedToEvents = true;
    engine::Ref<Grabbable> self(this);
    auto add = [&](int kind, void (Grabbable::*op)()) {
        // The kind is stored beside the id because an id means something only to its own event.
        _moveSubs.emplace_back(kind, RigEvent(kind).Subscribe([self, op] {
            if (Grabbable* g = self.Get()) (g->*op)();
        }));
    };
    add(kBeforeTeleport, &Grabbable::LockGrabbableWithRotation);
    add(kAfterTeleport, &Grabbable::UnlockGrabbable);
    add(kBeforeRotate, &Grabbable::LockGrabbableWithRotation);
    add(kAfterRotate, &Grabbable::UnlockGrabbable);
    // A fixed joint follows teleports and turns through locks but gets none for smooth movement.
    if (GrabPhysics == GrabPhysics::FixedJoint) return;
    // An item parented to the hand keeps its rotation through a move as well; in the other modes
    // only its position is locked. The cast picks the overload without arguments.
    if (GrabPhysics == GrabPhysics::Kinematic && ParentToHands)
        add(kBeforeMove, &Grabbable::LockGrabbableWithRotation);
    else
        add(kBeforeMove, static_cast<void (Grabbable::*)()>(&Grabbable::LockGrabbable));
    add(kAfterMove, &Grabbable::UnlockGrabbable);
}

void Grabbable::UnsubscribeFromMoveEvents() {
    for (const auto& [kind, id] : _moveSubs) RigEvent(kind).Unsubscribe(id);
    _moveSubs.clear();
    lockRequests = 0;
    subscribedToEvents = false;
}

void Grabbable::LockGrabbable() { LockGrabbable(true, false, false); }
void Grabbable::LockGrabbableWithRotation() { LockGrabbable(true, true, true); }

void Grabbable::LockGrabbable(bool lockPosition, bool lockRotation, bool overridePriorLock) {
    Grabber* g = _priorPrimaryGrabber.Get();
    // A teleport or turn may replace a lock that is in force, while a plain move lock leaves it in
    // place.
    if (!BeingHeld || (grabbableIsLocked && !overridePriorLock) || !g) return;
    _lockPosition = lockPosition;
    _lockRotation = lockRotation;
    Transform* t = GetTransform();
    Transform* gt = g->GetTransform();
    if (lockPosition && lockRotation) {
        // Stored in the hand's space, so the same offset gives the right world position after the
        // rig has moved.
        _priorLocalOffsetPosition = gt->InverseTransformPoint(t->Position());
        _priorParent = t->Parent();
        t->SetParent(gt, true);
    } else if (lockPosition) {
        _priorLocalOffsetPosition = gt->InverseTransformPoint(t->Position());
    } else if (lockRotation) {
        _priorLocalOffsetRotation = Quaternion::FromToRotation(gt->Forward(), t->Forward());
    }
    grabbableIsLocked = true;
}

void Grabbable::UnlockGrabbable() {
    Grabber* g = _priorPrimaryGrabber.Get();
    if (!BeingHeld || !grabbableIsLocked) return;
    if (g) {
        Transform* t = GetTransform();
        Transform* gt = g->GetTransform();
        const Vector3 target = gt->TransformPoint(_priorLocalOffsetPosition);
        if (_lockPosition && _lockRotation) {
            // Differences up to 1 mm are left as they are, which avoids needless position writes;
            // the position-only lock below uses 0.5 mm.
            if (Vector3::Distance(t->Position(), target) > 0.001f) t->SetPosition(target);
            if (t->Parent() != _priorParent.Get()) t->SetParent(_priorParent.Get(), true);
        } else if (_lockPosition) {
            if (Vector3::Distance(t->Position(), target) > 0.0005f) t->SetPosition(target);
        } else if (_lockRotation) {
            t->SetRotation(gt->Rotation() * _priorLocalOffsetRotation);
        }
    }
    // Cleared even if the hand has vanished, so a lost hand can't block later locks.
    grabbableIsLocked = false;
}

void Grabbable::RequestLockGrabbable() {
    // An item that is touching something, or was within the last 0.1 s, isn't parented, as that
    // would drag it through the obstacle.
    if (RecentlyCollided()) return;
    // The parent from before the first request is the one to restore.
    if (lockRequests == 0) _priorParent = GetTransform()->Parent();
    ++lockRequests;
    if (Grabber* g = _priorPrimaryGrabber.Get()) {
        GetTransform()->SetParent(g->GetTransform(), true);
        _priorLocalOffsetPosition = g->GetTransform()->InverseTransformPoint(GetTransform()->Position());
    }
}

void Grabbable::RequestUnlockGrabbable() {
    if (RecentlyCollided()) return;
    ResetLockResets();
}

void Grabbable::ResetLockResets() {
    // One release ends all requests: after three locks, a single call restores the parent and sets
    // the count to 0. With none pending, the parent isn't touched.
    if (lockRequests <= 0) return;
    if (GetTransform()->Parent() != _priorParent.Get()) GetTransform()->SetParent(_priorParent.Get(), true);
    lockRequests = 0;
}

}  // namespace Voq
