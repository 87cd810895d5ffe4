/*
 * Each frame the zone picks the nearest acceptable item in its trigger and takes it if it was
 * dropped a moment ago, then checks that the item it holds is still its own. GrabGrabbable and
 * ReleaseAll are a pair: the first saves the physics and collider state it changes, the second
 * puts it back and clears HeldItem. A swap is a release followed by a grab. When dropping is not
 * allowed, ReleaseAll also remembers the item, and OnFrame takes it back once no hand holds it.
 */
#include "vr_framework/grab/SnapZone.h"

#include "engine/core/ScratchVector.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/GrabbablesInTrigger.h"
#include "vr_framework/grab/Grabber.h"
#include "vr_framework/grab/VRUtils.h"

namespace Voq {

using engine::Time;
using engine::Transform;
using engine::Vector3;

namespace {

bool NameContainsAny(const std::string& name, const std::vector<std::string>& words) {
    for (const std::string& w : words)
        if (name.find(w) != std::string::npos) return true;
    return false;
}

}  // namespace

void SnapZone::OnCreated() {
    // A zone that is itself grabbable marks its Grabbable, and getClosestGrabbable skips marked
    // ones, so zones do not snap into each other.
    if (auto* g = GetComponent<Grabbable>()) g->SetOwnSnapZone(this);
}

void SnapZone::OnStarted() {
    gZone = GetComponent<GrabbablesInTrigger>();
    _scaleTo = ScaleItem;
    if (Grabbable* start = StartingItem.Get()) {
        start->GetTransform()->SetPosition(GetTransform()->Position());
        GrabGrabbable(start);
    }
}

Grabbable* SnapZone::getClosestGrabbable() {
    GrabbablesInTrigger* zone = gZone.Get();
    if (!zone) return nullptr;
    Grabbable* closest = nullptr;
    float last = 9999.0f;
    const Vector3 here = GetTransform()->Position();
    for (const auto& entry : zone->NearbyGrabbables) {
        Grabbable* g = entry.second.Get();
        if (!g) continue;
        const float d = Vector3::Distance(here, g->GetTransform()->Position());
        // Written as a negated test so that a NaN distance is rejected too; on a tie the first
        // item found stays.
        if (!(d < last)) continue;
        if (g->OtherGrabbableMustBeGrabbed || g->OwnSnapZone() || !g->CanBeSnappedToSnapZone) continue;
        const std::string& name = g->GetTransform()->Name();
        // Names match by case-sensitive substring, so "Cup" also admits "Cup (1)". An empty allow
        // list admits every name, and the exclude list is applied afterwards.
        if (!OnlyAllowNames.empty() && !NameContainsAny(name, OnlyAllowNames)) continue;
        if (NameContainsAny(name, ExcludeTransformNames)) continue;
        if (!CanSnapGrabbable(g)) continue;
        closest = g;
        last = d;
    }
    return closest;
}

void SnapZone::OnFrame() {
    // A held item destroyed since the last frame leaves the zone empty.
    if (!HeldItem && _heldSeen.Index() != 0) {
        // ReleaseAll returns early without a live item, so the leftover state is cleared here, and
        // no detach event is raised.
        HeldItem.Reset();
        _heldSeen.Reset();
        disabledColliders.clear();
        heldItemRigid.Reset();
    }

    ClosestGrabbable = getClosestGrabbable();
    Grabbable* candidate = ClosestGrabbable.Get();
    // CanSnapGrabbable also accepts items still in a hand, which lets ClosestGrabbable announce
    // them early. The drop time decides the actual snap: with MaxDropTime 0.1, an item dropped at
    // 5.00 s can be taken at 5.05 s but not at 5.20 s.
    if (candidate && (!HeldItem || CanSwap(candidate)) && CanGrab(candidate) &&
        Time::Now() - candidate->LastDropTime < MaxDropTime) {
        // Read before the grab, which replaces HeldItem.
        Grabbable* old = HeldItem.Get();
        GrabGrabbable(candidate);
        if (old && old != candidate) Swapped(old, candidate);
    }

    if (Grabbable* item = HeldItem.Get()) {
        if (item->BeingHeld || item->GetTransform()->Parent() != GetTransform()) {
            ReleaseAll();
        } else {
            if (changeScale) {
                Transform* t = item->GetTransform();
                // Each frame closes a share of the gap to the target scale, half of it at 60
                // frames a second; the clamp prevents overshoot.
                t->SetLocalScale(Vector3::Lerp(t->LocalScale(), item->OriginalScale * _scaleTo,
                                               engine::Mathf::Clamp01(Time::DeltaTime() * 30.0f)));
            }
            // The first recorded collider stands for all of them. If other code switched it or the
            // Grabbable back on, the item is disabled again.
            engine::Collider* first = disabledColliders.empty() ? nullptr : disabledColliders.front().Get();
            if (item->Enabled() || (first && first->Enabled())) disableGrabbable(item);
        }
    }

    if (!CanDropItem && trackedItem && !HeldItem && !trackedItem->BeingHeld) GrabGrabbable(trackedItem.Get());
}

bool SnapZone::CanSwap(Grabbable* closest) { return CanSwapItem && closest && HeldItem && closest != HeldItem.Get(); }

bool SnapZone::CanSnapGrabbable(Grabbable* g) {
    // Game time near zero also passes for an item whose LastDropTime is still 0.
    return g && (g->BeingHeld || Time::Now() - g->LastDropTime < MaxDropTime);
}

void SnapZone::GrabGrabbable(Grabbable* item) {
    if (!item) return;
    // An item directly under any zone, this one included, is refused, so it cannot be snapped
    // twice.
    if (Transform* parent = item->GetTransform()->Parent(); parent && parent->GetComponent<SnapZone>()) return;
    // The old item must go first, because ReleaseAll works on HeldItem and the saved state that is
    // overwritten below.
    if (HeldItem) ReleaseAll();

    HeldItem = item;
    _heldSeen = item;
    heldItemRigid = item->GetComponent<engine::Rigidbody>();
    if (engine::Rigidbody* body = heldItemRigid.Get()) {
        // Saved before the override, so that release can restore a body that was kinematic from
        // the start.
        heldItemWasKinematic = body->IsKinematic();
        body->SetIsKinematic(true);
    } else {
        heldItemWasKinematic = false;
    }
    item->GetTransform()->SetParent(GetTransform(), true);
    if (changeScale) {
        auto* scale = item->GetComponent<SnapZoneScale>();
        _scaleTo = scale ? scale->Scale : ScaleItem;
    }
    offset = item->GetComponent<SnapZoneOffset>();
    if (!offset) offset = item->GetGameObject()->AddComponent<SnapZoneOffset>();
    item->GetTransform()->SetLocalPosition(offset->LocalPositionOffset);
    item->GetTransform()->SetLocalEulerAngles(offset->LocalRotationOffset);
    disableGrabbable(item);

    // The event object always exists here (created empty), so the subclass hook always follows it.
    OnSnapEvent.Invoke(item);
    OnSnap(item);
    // A listener or OnSnap may already have released or replaced the item; it then gets no enter
    // call.
    if (HeldItem.Get() == item) ForEachGrabbableEvents(item, [](GrabbableEvents& e) { e.OnSnapZoneEnter(); });
    // The first 0.1 s of a level stay silent, so starting items make no noise.
    if (SoundOnSnap && Time::TimeSinceLevelLoad() > 0.1f)
        VRUtils::Instance()->PlaySpatialClipAt(SoundOnSnap, GetTransform()->Position(), 0.75f, 1.0f, 0.0f);
    LastSnapTime = Time::Now();
}

void SnapZone::disableGrabbable(Grabbable* item) {
    if (DisableColliders) {
        engine::ScratchVector<engine::Collider*> colliders;  // disabling runs the colliders' hooks
        item->GetComponentsInChildren(*colliders, false);
        for (engine::Collider* c : *colliders) {
            // Colliders that were already off are not recorded and therefore stay off after
            // release.
            if (!c->Enabled()) continue;
            c->SetEnabled(false);
            disabledColliders.emplace_back(c);
        }
    }
    DisableGrabbable(item);
}

void SnapZone::DisableGrabbable(Grabbable* item) { item->SetEnabled(false); }

void SnapZone::GrabEquipped(Grabber* grabber) {
    Grabbable* item = HeldItem.Get();
    if (!grabber || !item || !CanBeRemoved()) return;
    // Releasing first re-enables the item for the hand and lets the copy below be made from its
    // restored state. HeldItem is empty afterwards, hence the local pointer.
    ReleaseAll();
    const Vector3 hand = grabber->GetTransform()->Position();
    if (Vector3::Distance(item->GetTransform()->Position(), hand) > 0.2f) item->GetTransform()->SetPosition(hand);
    if (DuplicateItemOnGrab) {
        auto* copy = engine::Object::Instantiate(item->GetGameObject(), GetTransform()->Position(),
                                                 engine::Quaternion::Identity());
        if (auto* g = copy ? copy->GetComponent<Grabbable>() : nullptr) GrabGrabbable(g);
    }
    grabber->GrabGrabbable(item);
}

bool SnapZone::CanBeRemoved() {
    if (!CanRemoveItem) return false;
    // A toggle item stays put for 0.1 s after snapping: snapped at 5.00 s, it is refused at 5.05 s
    // and given out at 5.20 s.
    if (Grabbable* item = HeldItem.Get(); item && item->Grabtype == HoldType::Toggle)
        return Time::Now() - LastSnapTime >= 0.1f;
    return true;
}

void SnapZone::ReleaseAll() {
    Grabbable* item = HeldItem.Get();
    if (!item) return;
    if (!CanDropItem) trackedItem = item;
    item->ResetScale();
    if (DisableColliders) {
        for (const auto& ref : disabledColliders)
            if (engine::Collider* c = ref.Get()) c->SetEnabled(true);
    }
    disabledColliders.clear();
    if (engine::Rigidbody* body = heldItemRigid.Get()) body->SetIsKinematic(heldItemWasKinematic);
    item->SetEnabled(true);
    // The item becomes a root object; the parent it had before the snap is not restored.
    item->GetTransform()->SetParent(nullptr, true);
    if (SoundOnUnsnap && Time::TimeSinceLevelLoad() > 0.1f)
        VRUtils::Instance()->PlaySpatialClipAt(SoundOnUnsnap, GetTransform()->Position(), 0.75f, 1.0f, 0.0f);
    OnDetachEvent.Invoke(item);
    ForEachGrabbableEvents(item, [](GrabbableEvents& e) { e.OnSnapZoneExit(); });
    // Cleared after the events, so listeners still see the item in HeldItem.
    HeldItem.Reset();
    _heldSeen.Reset();
}

}  // namespace Voq
