/*
 * Lets a hand rest on a grab point before it really grabs. Entering the trigger picks the closest
 * point and makes the hand hold a dummy grabbable; each frame then follows the nearest point,
 * moves the hand model and waits for the grab input, which swaps the dummy for GrabObject.
 * setGrabber and ReleaseGrabber are the two ends of this state and must stay paired, since both
 * the dummy and the hand record the hold. Two smaller components track hands in an area and switch
 * off collider pairs.
 */
#include "vr_framework/grab/GrabPointTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "vr_framework/grab/GrabPoint.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/Grabber.h"

namespace Voq {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

void GrabPointTrigger::OnStarted() {
    // A second start must not build another dummy, because a hand may already hold the first.
    if (dummyGrabbable) return;
    auto* o = engine::GameObject::Create("Dummy Grabbable", GetTransform());
    o->GetTransform()->SetLocalPositionAndRotation(Vector3::Zero(), Quaternion::Identity());
    auto* dummy = o->AddComponent<Grabbable>();
    // The dummy takes over the trigger's points so that its own GetClosestGrabPoint can do the
    // choosing, with the same hand and angle limits.
    for (const auto& p : GrabPoints)
        if (p) dummy->GrabPoints.emplace_back(p->GetTransform());
    dummy->GrabMechanic = GrabType::Snap;
    dummy->ParentHandModel = false;
    // The grab input is meant for the real object, so the dummy must not be dropped by the hand;
    // ReleaseGrabber sets this back to true.
    dummy->CanBeDropped = false;
    // Copying the real object's button settings makes the input test on the dummy answer to the
    // same button.
    if (Grabbable* real = GrabObject.Get()) {
        dummy->GrabButton = real->GrabButton;
        dummy->Grabtype = real->Grabtype;
    }
    dummyGrabbable = dummy;
}

GrabPoint* GrabPointTrigger::closestPointFor(Grabber* g) {
    Grabbable* dummy = dummyGrabbable.Get();
    Transform* t = dummy ? dummy->GetClosestGrabPoint(g) : nullptr;
    return t ? t->GetComponent<GrabPoint>() : nullptr;
}

void GrabPointTrigger::OnTriggerEnter(engine::Collider& other) {
    Grabber* g = other.GetComponent<Grabber>();
    if (!g) return;
    if (Grabbable* must = OtherGrabbableMustBeHeld.Get(); must && !must->BeingHeld) return;
    // The first hand inside keeps the trigger; a second one is ignored until that hand leaves.
    if (grabberInTrigger || !IsActiveAndEnabled() || !dummyGrabbable) return;
    if (g->HoldingItem() || currentGrabber) return;
    closestPoint = closestPointFor(g);
    // Remembered even when no point suits the hand, so OnFrame and OnTriggerExit know who is
    // inside.
    grabberInTrigger = g;
    if (GrabPoint* p = closestPoint.Get()) {
        dummyGrabbable->ActiveGrabPoint = p;
        setGrabber(g);
    }
}

void GrabPointTrigger::OnTriggerExit(engine::Collider& other) {
    Grabber* g = other.GetComponent<Grabber>();
    if (!g) return;
    if (grabberInTrigger.Get() == g) grabberInTrigger.Reset();
    if (currentGrabber.Get() == g) ReleaseGrabber();
}

void GrabPointTrigger::setGrabber(Grabber* g) {
    Grabbable* dummy = dummyGrabbable.Get();
    if (!dummy || !g) return;
    currentGrabber = g;
    dummy->BeingHeld = true;
    dummy->CanBeDropped = false;
    // Written directly instead of through GrabGrabbable, so none of the dummy's grab setup or
    // hooks run.
    g->HeldGrabbable = dummy;
    UpdateGrabPoint(closestPoint.Get());
}

void GrabPointTrigger::UpdateGrabPoint(GrabPoint* point) {
    closestPoint = point;
    Grabbable* dummy = dummyGrabbable.Get();
    if (!point || !dummy) return;
    dummy->handPoseType = point->handPoseType;
    dummy->SelectedHandPose = point->SelectedHandPose;
    Grabber* g = currentGrabber.Get();
    if (!g || !g->HandsGraphics || MoveInStyle == HandMovement::None) return;
    Transform* hand = g->HandsGraphics.Get();
    // The model keeps its world pose while it changes parent, which leaves Lerp a distance to
    // cover; Instant overwrites the local pose right after.
    hand->SetParent(point->GetTransform(), true);
    if (MoveInStyle == HandMovement::Instant)
        hand->SetLocalPositionAndRotation(g->handsGraphicsGrabberOffset(), Quaternion::Identity());
}

void GrabPointTrigger::OnFrame() {
    Grabber* g = currentGrabber.Get();
    if (dummyGrabbable && g) {
        if (Grabbable* must = OtherGrabbableMustBeHeld.Get(); must && !must->BeingHeld) {
            ReleaseGrabber();
            // Leaving here keeps the block at the end from attaching the same hand again within
            // this frame.
            return;
        }
        if (LiveUpdateNearestGrabPoint)
            if (GrabPoint* p = closestPointFor(g); p && p != closestPoint.Get()) UpdateGrabPoint(p);
        if (MoveInStyle == HandMovement::Lerp)
            if (Transform* hand = g->HandsGraphics.Get()) {
                const float dt = engine::Time::DeltaTime();
                // Moves a fraction of the remaining way: at 60 frames per second and HandSpeed 20
                // that is 20/60, a third per frame. The clamp stops a long frame from
                // overshooting.
                hand->SetLocalPosition(Vector3::Lerp(hand->LocalPosition(), g->handsGraphicsGrabberOffset(),
                                                     engine::Mathf::Clamp01(dt * HandSpeed)));
                hand->SetLocalRotation(
                        Quaternion::Slerp(hand->LocalRotation(), Quaternion::Identity(), dt * HandSpeed));
            }
        if (g->GetInputDownForGrabbable(dummyGrabbable.Get()) && GrabObject) {
            // The dummy has to go first, since a hand that still holds it counts as full and could
            // not take the real object.
            ReleaseGrabber();
            g->GrabGrabbable(GrabObject.Get());
        }
    }
    // Takes the hand back once it has let go of what it held, without it having to leave and enter
    // the trigger again.
    if (Grabber* inside = grabberInTrigger.Get(); inside && !inside->HoldingItem() && !currentGrabber && closestPoint)
        setGrabber(inside);
}

void GrabPointTrigger::ReleaseGrabber() {
    Grabber* g = currentGrabber.Get();
    if (Grabbable* dummy = dummyGrabbable.Get()) {
        dummy->CanBeDropped = true;
        dummy->BeingHeld = false;
        // Cleared only if the hand still holds the dummy, so an object it has taken since is not
        // lost.
        if (g && g->HeldGrabbable.Get() == dummy) g->HeldGrabbable.Reset();
    }
    if (g && (MoveOutStyle == HandMovement::Instant || MoveOutStyle == HandMovement::Lerp)) g->ResetHandGraphics();
    currentGrabber.Reset();
}

void GrabPointTrigger::OnDisabled() {
    // A hand still "holding" the dummy would never grab anything again.
    if (currentGrabber) ReleaseGrabber();
    grabberInTrigger.Reset();
}

Grabber* GrabberArea::GetOpenGrabber() {
    for (const auto& ref : _grabbers)
        if (Grabber* g = ref.Get(); g && !g->HoldingItem()) return g;
    return nullptr;
}

void GrabberArea::OnTriggerEnter(engine::Collider& other) {
    Grabber* g = other.GetComponent<Grabber>();
    if (!g) return;
    for (const auto& ref : _grabbers)
        if (ref.Get() == g) return;
    _grabbers.emplace_back(g);
}

void GrabberArea::OnTriggerExit(engine::Collider& other) {
    Grabber* g = other.GetComponent<Grabber>();
    // Dead references go in the same pass. A collider without a Grabber gives a null g, which
    // removes nothing but those.
    std::erase_if(_grabbers, [g](const engine::Ref<Grabber>& r) { return !r || r.Get() == g; });
}

void IgnoreColliders::OnStarted() {
    auto* own = GetComponent<engine::Collider>();
    if (!own) return;
    for (const auto& ref : CollidersToIgnore)
        if (engine::Collider* c = ref.Get(); c && c->Enabled()) engine::Physics::IgnoreCollision(*own, *c);
}

}  // namespace Voq
