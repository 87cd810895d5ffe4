/*
 * Limits a snap zone to props whose id fits its mask, and announces swaps and snaps to outside
 * listeners. CanGrab applies the mask, whereas ForceSnap goes straight to GrabGrabbable without
 * testing it here.
 */
#include "customer_work/props/PropSnapZone.h"

#include <cstdint>

#include "customer_work/props/Prop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "vr_framework/grab/Grabbable.h"

namespace Game {

// Id 2 fits mask 6, as no bit is left over; id 3 does not, because bit 1 remains.
bool PropSnapZone::Fits(PropID id, PropID mask) {
    return (static_cast<std::int32_t>(id) & ~static_cast<std::int32_t>(mask)) == 0;
}

void PropSnapZone::ForceSnap(Prop* prop) {
    Voq::Grabbable* grabbable = prop ? prop->Grabbable() : nullptr;
    if (!grabbable) return;
    // A prop already held here is not snapped a second time.
    if (HeldItem.Get() == grabbable) return;
    // A prop sitting in another zone (a stand prop on a customer) is let go there first: a zone never takes an
    // item that another zone holds.
    if (engine::Transform* parent = grabbable->GetTransform()->Parent()) {
        if (auto* other = parent->GetComponent<Voq::SnapZone>(); other && other != this) {
            // An item that is only parented to the other zone, not held by it, just goes back to
            // its original parent.
            if (other->HeldItem.Get() == grabbable)
                other->ReleaseAll();
            else
                grabbable->GetTransform()->SetParent(grabbable->OriginalParent(), true);
        }
    }
    GrabGrabbable(grabbable);
}

bool PropSnapZone::CanGrab(Voq::Grabbable* grabbable) {
    Prop* prop = grabbable ? grabbable->GetComponent<Prop>() : nullptr;
    return prop && Fits(prop->GetPropID(), allowPropIDs);
}

void PropSnapZone::Swapped(Voq::Grabbable* oldItem, Voq::Grabbable* newItem) {
    // The base handles the swap first, so listeners are told afterwards.
    SnapZone::Swapped(oldItem, newItem);
    onSwapped.Invoke(oldItem, newItem);
}

void PropSnapZone::OnSnap(Voq::Grabbable* grabbable) {
    SnapZone::OnSnap(grabbable);
    onSnapped.Invoke(this, grabbable);
}

void PropSnapZone::DisableGrabbable(Voq::Grabbable* grabbable) {
    if (disableGrabbable) SnapZone::DisableGrabbable(grabbable);
}

}  // namespace Game
