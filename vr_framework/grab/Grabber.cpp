/*
 * Turns the grip and trigger values of one hand into grabs, remote grabs and releases. OnFrame
 * updates the timers and the fresh-grip state, tells candidates about changes of the closest one,
 * then takes either the grab or the release path. Candidates come from the GrabbablesInTrigger on
 * the same object. Taking an item goes through GrabGrabbable, which fills HeldGrabbable before the
 * item attaches itself; letting go asks the item to drop, and HeldGrabbable is emptied in DidDrop,
 * not in TryRelease. An item on its way from afar is kept apart in flyingGrabbable until it is
 * grabbed or given up.
 */
#include "vr_framework/grab/Grabber.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/GrabbablesInTrigger.h"
#include "vr_framework/grab/VelocityTracker.h"
#include "vr_framework/input/InputBridge.h"

namespace Voq {

using engine::Time;
using engine::Transform;
using engine::Vector3;

Grabber::Grabber() = default;
Grabber::~Grabber() = default;

void Grabber::OnStarted() {
    rb = GetComponent<engine::Rigidbody>();
    grabsInTrigger = GetComponent<GrabbablesInTrigger>();
    joint = GetComponent<engine::ConfigurableJoint>();
    input = InputBridge::Instance();
    if (!joint) {
        joint = GetGameObject()->AddComponent<engine::ConfigurableJoint>();
        joint->SetRotationDriveMode(engine::RotationDriveMode::Slerp);
    }
    // The rest pose is recorded before any item can be grabbed, because ResetHandGraphics puts the
    // graphics back to exactly these values.
    if (Transform* hand = HandsGraphics.Get()) {
        handsGraphicsParent = hand->Parent();
        handsGraphicsPosition = hand->LocalPosition();
        handsGraphicsRotation = hand->LocalRotation();
        _handsGraphicsRemembered = true;
        _handsGraphicsGrabberOffset = GetTransform()->InverseTransformPoint(hand->Position());
        _handsGraphicsGrabberOffsetRotation = GetTransform()->LocalEulerAngles();
    }
    if (engine::Rigidbody* body = rb.Get(); body && body->IsKinematic())
        body->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousSpeculative);
    // Comes after the joint exists and the rest pose is stored, since grabbing may need the first
    // and a later drop restores the second.
    if (Grabbable* equip = EquipGrabbableOnStart.Get()) GrabGrabbable(equip);
    if (!velocityTracker) velocityTracker = GetComponent<VelocityTracker>();
    if (!velocityTracker) {
        // Only a tracker added here gets this hand's side; one that was assigned or found keeps
        // its own setting.
        velocityTracker = GetGameObject()->AddComponent<VelocityTracker>();
        velocityTracker->controllerHand = HandSide;
    }
}

// Without a bridge or a hand side the value is 0, which also counts as released: with the default
// threshold of 0.5, a hold-down item is let go. A side other than None and Left reads the right
// controller.
float Grabber::getGrabInput(Voq::GrabButton button) const {
    const InputBridge* bridge = input.Get();
    if (!bridge || HandSide == ControllerHand::None) return 0.0f;
    const bool left = HandSide == ControllerHand::Left;
    if (button == GrabButton::Trigger) return left ? bridge->LeftTrigger : bridge->RightTrigger;
    if (button == GrabButton::Grip) return left ? bridge->LeftGrip : bridge->RightGrip;
    return 0.0f;
}

// Toggle items use this same flag to grab and to release. OnFrame takes only one of the two paths
// per frame, so a single press cannot do both in one frame.
bool Grabber::getToggleInput(Voq::GrabButton button) const {
    const InputBridge* bridge = input.Get();
    if (!bridge || HandSide == ControllerHand::None) return false;
    const bool left = HandSide == ControllerHand::Left;
    if (button == GrabButton::Trigger) return left ? bridge->LeftTriggerDown : bridge->RightTriggerDown;
    if (button == GrabButton::Grip) return left ? bridge->LeftGripDown : bridge->RightGripDown;
    return false;
}

// The item's own setting wins, then the hand's default, then HoldDown. A null item falls through
// to the hand's default.
HoldType Grabber::GetHoldType(Grabbable* grab) {
    if (grab && grab->Grabtype != HoldType::Inherit) return grab->Grabtype;
    if (DefaultHoldType != HoldType::Inherit) return DefaultHoldType;
    engine::Log::Warning(
            "Inherit found on both Grabber and Grabbable. Consider updating the Grabber's DefaultHoldType");
    return HoldType::HoldDown;
}

Voq::GrabButton Grabber::GetGrabButton(Grabbable* grab) {
    if (grab && grab->GrabButton != GrabButton::Inherit) return grab->GrabButton;
    if (DefaultGrabButton != GrabButton::Inherit) return DefaultGrabButton;
    engine::Log::Warning(
            "Inherit found on both Grabber and Grabbable. Consider updating the Grabber's DefaultGrabButton");
    return GrabButton::Grip;
}

void Grabber::OnFrame() {
    // A held item that was disabled or deactivated leaves the hand; a destroyed one reads as empty already.
    if (Grabbable* held = HeldGrabbable.Get(); held && !held->IsActiveAndEnabled() && held->BeingHeld)
        held->DropItem(this, false, true);

    // A remote item that has not arrived after 5 seconds is given up, which frees the hand to
    // start another remote grab.
    if (flyingGrabbable) {
        flyingTime += Time::DeltaTime();
        if (flyingTime > 5.0f) resetFlyingGrabbable();
    } else if (flyingTime != 0.0f) {
        flyingTime = 0.0f;
    }

    // A squeeze goes stale when held too long. With the defaults, a grip above 0.9 runs the timer,
    // and after more than 0.5 seconds FreshGrip turns false, so a closed fist moved onto an item
    // does not grab it. Only a grip of 0.5 or less restores it; values in between neither advance
    // nor clear the timer.
    const float g = getGrabInput(GrabButton::Grip);
    if (g <= ReleaseGripAmount) {
        FreshGrip = true;
        currentGrabTime = 0.0f;
    }
    if (g > GripAmount) currentGrabTime += Time::DeltaTime();
    if (currentGrabTime > GrabCheckSeconds) FreshGrip = false;

    // Runs before the grab below, because becomes-closest hooks are skipped once the hand is full.
    checkGrabbableEvents();

    // ForceGrab takes the first branch even with a full hand, where TryGrab does nothing, so no
    // release happens here while it is set.
    if ((!HoldingItem() && InputCheckGrab()) || ForceGrab)
        TryGrab();
    else if (((HoldingItem() || RemoteGrabbingItem()) && releaseCheck()) || ForceRelease)
        TryRelease();
}

bool Grabber::InputCheckGrab() {
    GrabbablesInTrigger* finder = grabsInTrigger.Get();
    if (!finder) return false;
    Grabbable* candidate = finder->ClosestGrabbable.Get();
    if (!candidate) candidate = finder->ClosestRemoteGrabbable.Get();
    return GetInputDownForGrabbable(candidate);
}

// A grip grab needs a fresh squeeze, while a trigger held at 0.9 or more grabs as soon as a
// candidate appears.
bool Grabber::GetInputDownForGrabbable(Grabbable* grabObject) {
    if (!grabObject) return false;
    const Voq::GrabButton button = GetGrabButton(grabObject);
    if (GetHoldType(grabObject) == HoldType::Toggle) return getToggleInput(button);
    return getGrabInput(button) >= GripAmount && (button == GrabButton::Trigger || FreshGrip);
}

// The release threshold lies below the grab threshold, so a wavering grip does not drop the item:
// with the defaults, easing from 1.0 to 0.7 keeps it and 0.5 lets go. An item in flight is judged
// before a held one.
bool Grabber::releaseCheck() {
    Grabbable* item = flyingGrabbable ? flyingGrabbable.Get() : HeldGrabbable.Get();
    if (!item) return false;
    const Voq::GrabButton button = GetGrabButton(item);
    if (GetHoldType(item) == HoldType::Toggle) return getToggleInput(button);
    return getGrabInput(button) <= ReleaseGripAmount;
}

// True means an item was taken in hand. Starting a remote grab returns false, as the hand is still
// empty then.
bool Grabber::TryGrab() {
    if (HoldingItem()) return false;
    GrabbablesInTrigger* finder = grabsInTrigger.Get();
    if (!finder) return false;
    if (Grabbable* near = finder->ClosestGrabbable.Get()) {
        GrabGrabbable(near);
        return true;
    }
    if (Grabbable* remote = finder->ClosestRemoteGrabbable.Get(); remote && !flyingGrabbable) {
        // Set before GrabRemoteItem, so that code reached from that call already sees the remote
        // grab as running.
        flyingGrabbable = remote;
        flyingTime = 0.0f;
        remote->GrabRemoteItem(this);
    }
    return false;
}

void Grabber::GrabGrabbable(Grabbable* item) {
    if (!item) return;
    // While an item is in flight other items are refused; the flying one itself passes, which is
    // how it gets into the hand.
    if (flyingGrabbable && flyingGrabbable.Get() != item) return;
    resetFlyingGrabbable();
    if (HoldingItem()) TryRelease();
    // The hand is filled before the event and GrabItem, so both find the item in HeldGrabbable.
    // Clearing FreshGrip means the grip must open before it can grab again.
    HeldGrabbable = item;
    FreshGrip = false;
    onGrabEvent.Invoke(item);
    item->GrabItem(this);
    onAfterGrabEvent.Invoke(item);
}

// An item that may not be dropped stays in the hand, but a remote grab in flight is ended either
// way.
void Grabber::TryRelease() {
    if (Grabbable* item = HeldGrabbable.Get(); item && item->CanBeDropped) item->DropItem(this);
    resetFlyingGrabbable();
}

void Grabber::DidDrop() {
    // Raised before the reference is cleared, so listeners can still read HeldGrabbable.
    if (Grabbable* held = HeldGrabbable.Get()) onReleaseEvent.Invoke(held);
    HeldGrabbable.Reset();
    GetTransform()->SetLocalEulerAngles(Vector3::Zero());
    LastDropTime = Time::Now();
    resetFlyingGrabbable();
    ResetHandGraphics();
}

void Grabber::resetFlyingGrabbable() {
    if (Grabbable* flying = flyingGrabbable.Get()) flying->ResetGrabbing();
    flyingGrabbable.Reset();
    flyingTime = 0.0f;
}

void Grabber::HideHandGraphics() {
    if (Transform* hand = HandsGraphics.Get()) hand->GetGameObject()->SetActive(false);
}

void Grabber::ResetHandGraphics() {
    Transform* hand = HandsGraphics.Get();
    if (!hand) return;
    hand->GetGameObject()->SetActive(true);
    if (!_handsGraphicsRemembered) return;
    // The parent comes first: with true the world pose is kept, which rewrites the local pose, so
    // the stored local values must be set afterwards.
    hand->SetParent(handsGraphicsParent.Get(), true);
    hand->SetLocalPosition(handsGraphicsPosition);
    hand->SetLocalRotation(handsGraphicsRotation);
}

Vector3 Grabber::GetGrabberAveragedVelocity() {
    return velocityTracker ? velocityTracker->GetAveragedVelocity() : Vector3::Zero();
}

Vector3 Grabber::GetGrabberAveragedAngularVelocity() {
    return velocityTracker ? velocityTracker->GetAveragedAngularVelocity() : Vector3::Zero();
}

// The previous candidate is told and loses this grabber even when the hand is full, while the new
// one is told and gains it only when the hand is empty. Either may be null.
void Grabber::closestChanged(Grabbable* previous, Grabbable* now, bool remote) {
    if (previous) {
        ForEachGrabbableEvents(previous, [this, remote](GrabbableEvents& e) {
            if (remote) {
                e.OnNoLongerClosestRemoteGrabbable(HandSide);
                e.OnNoLongerClosestRemoteGrabbable(this);
            } else {
                e.OnNoLongerClosestGrabbable(HandSide);
                e.OnNoLongerClosestGrabbable(this);
            }
        });
        previous->RemoveValidGrabber(this);
    }
    if (now && !HoldingItem()) {
        ForEachGrabbableEvents(now, [this, remote](GrabbableEvents& e) {
            if (remote) {
                e.OnBecomesClosestRemoteGrabbable(HandSide);
                e.OnBecomesClosestRemoteGrabbable(this);
            } else {
                e.OnBecomesClosestGrabbable(HandSide);
                e.OnBecomesClosestGrabbable(this);
            }
        });
        now->AddValidGrabber(this);
    }
}

// A candidate that became closest while the hand was full is registered here once the hand is
// empty, but without its becomes-closest hooks, as it is no longer a change by then.
void Grabber::checkGrabbableEvents() {
    GrabbablesInTrigger* finder = grabsInTrigger.Get();
    if (!finder) return;
    if (Grabbable* closest = finder->ClosestGrabbable.Get(); closest != previousClosest.Get())
        closestChanged(previousClosest.Get(), closest, false);
    // A hook may have changed the candidates; read them again.
    if (Grabbable* closest = finder->ClosestGrabbable.Get(); closest && !HoldingItem()) closest->AddValidGrabber(this);
    if (Grabbable* remote = finder->ClosestRemoteGrabbable.Get(); remote != previousClosestRemote.Get())
        closestChanged(previousClosestRemote.Get(), remote, true);
    // Read from the finder again, not from the locals above, so the next frame compares with the
    // candidates as the hooks left them.
    previousClosest = finder->ClosestGrabbable;
    previousClosestRemote = finder->ClosestRemoteGrabbable;
}

}  // namespace Voq
