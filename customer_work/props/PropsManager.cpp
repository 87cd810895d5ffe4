/*
 * Keeps the registered slots in one list and answers questions about them by walking it in order,
 * treating prop ids as bit masks. Most walks run over a snapshot of plain pointers, so a slot that
 * registers or unregisters on the way does not invalidate the loop. The manager stores nothing
 * about which prop is shown or held: it reads that from the slots and their zones each time, and
 * changes it through the slots and grabbables.
 */
#include "customer_work/props/PropsManager.h"

#include <algorithm>
#include <cstdint>

#include "customer_work/props/Prop.h"
#include "customer_work/props/PropSlot.h"
#include "customer_work/props/PropSlotBase.h"
#include "customer_work/props/PropSnapZone.h"
#include "engine/core/GameObject.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/Grabber.h"

namespace Game {

namespace {

// True when one mask covers the other, whichever way round: 1 and 3 match because 1 & 3 is 1,
// while 1 and 2 do not because 1 & 2 is 0. A mask without bits matches anything, so the caller
// tests for None first.
bool EitherContains(PropID a, PropID b) {
    const auto x = static_cast<std::int32_t>(a), y = static_cast<std::int32_t>(b);
    return (x & y) == y || (x & y) == x;
}

// Works one way only: mask 3 contains id 1, but mask 1 does not contain id 3, since 1 & 3 gives 1.
// An id without bits is contained in every mask.
bool ContainsAll(PropID mask, PropID id) {
    const auto m = static_cast<std::int32_t>(mask), i = static_cast<std::int32_t>(id);
    return (m & i) == i;
}

// The slots as they are now: a search may show or hide props, and a destroyed slot is skipped.
std::vector<PropSlotBase*> Live(const std::vector<engine::Ref<PropSlotBase>>& slots) {
    std::vector<PropSlotBase*> out;
    out.reserve(slots.size());
    for (const auto& ref : slots)
        if (PropSlotBase* s = ref.Get()) out.push_back(s);
    return out;
}

}  // namespace

bool PropsHelper::FindPropSlot(const std::vector<engine::Ref<PropSlotBase>>& slots, const Prop* prop,
                               PropSlotBase*& slot) {
    slot = nullptr;
    if (!prop) return false;
    for (PropSlotBase* s : Live(slots))
        for (const auto& p : s->Props())
            if (p.Get() == prop) {
                slot = s;
                return true;
            }
    return false;
}

void PropsManager::RegisterPropSlot(PropSlotBase* slot) {
    if (!slot) return;
    for (const auto& ref : _allPropSlots)
        if (ref.Get() == slot) return;
    _allPropSlots.emplace_back(slot);
}

void PropsManager::UnregisterPropSlot(PropSlotBase* slot) {
    // Entries whose slot is already gone are swept out on the same pass.
    std::erase_if(_allPropSlots, [slot](const engine::Ref<PropSlotBase>& ref) { return !ref || ref.Get() == slot; });
}

void PropsManager::ForceInitScenePropSlots() {
    // This searches the scene and not the list, so it also reaches stands that have not registered
    // yet.
    for (PropSlot* slot : engine::Object::FindObjectsOfType<PropSlot>()) slot->Initialize();
}

void PropsManager::ShowExclusiveProps(PropSlotBase* exceptSlot, PropID exceptProps) {
    for (PropSlotBase* slot : Live(_allPropSlots)) {
        if (slot == exceptSlot || !slot->showPropsExclusively) continue;
        const PropID mask = slot->AllowedPropIDs();
        // With exceptProps 2, a slot of mask 3 hides that prop, while a slot of mask 4 shows its
        // whole mask. Passing None for exceptProps sends every exclusive slot to the second
        // branch, which ends an exclusive view.
        if (exceptProps != PropID::None && mask != PropID::None && EitherContains(exceptProps, mask))
            slot->ForceHide(exceptProps, false);
        else
            slot->ShowProps(mask, false);
    }
}

Prop* PropsManager::FindFreePropCopy(Prop* prop) {
    if (!prop || prop->GetPropID() == PropID::None) return nullptr;
    const PropID id = prop->GetPropID();
    PropSlotBase* owner = nullptr;
    // The owner supplies the group to compare with, so a prop that sits in no registered slot has
    // no copy to offer.
    if (!PropsHelper::FindPropSlot(_allPropSlots, prop, owner)) return nullptr;
    for (PropSlotBase* slot : Live(_allPropSlots)) {
        if (!slot->HasPropGroup() || slot == owner || slot->Group() != owner->Group()) continue;
        const PropID mask = slot->AllowedPropIDs();
        if (mask == PropID::None || !ContainsAll(mask, id)) continue;
        // The first slot that qualifies decides the result; later slots are not asked.
        return slot->LookupPropByID(id);
    }
    return nullptr;
}

bool PropsManager::FindHoldSlot(Prop* prop, PropSlotBase*& slot) {
    slot = nullptr;
    Voq::Grabbable* grabbable = prop ? prop->Grabbable() : nullptr;
    if (!grabbable) return false;
    // The match is on what the zone holds, not on the slot's own props, so a stand's prop worn by
    // a customer is found in the customer's slot.
    for (PropSlotBase* s : Live(_allPropSlots))
        if (s->SnapZone()->HeldItem.Get() == grabbable) {
            slot = s;
            return true;
        }
    return false;
}

bool PropsManager::FindHoldStandSlot(PropID id, PropSlotBase*& slot) {
    slot = nullptr;
    for (PropSlotBase* s : Live(_allPropSlots))
        if (s->IsStandSlot() && ContainsAll(s->AllowedPropIDs(), id)) {
            slot = s;
            return true;
        }
    return false;
}

void PropsManager::ForceReleaseProps() {
    for (PropSlotBase* slot : Live(_allPropSlots)) {
        // The props are walked on a copy, because dropping and showing call back into the slot
        // that owns the list.
        for (const auto& ref : std::vector<engine::Ref<Prop>>(slot->Props())) {
            Prop* prop = ref.Get();
            Voq::Grabbable* grabbable = prop ? prop->Grabbable() : nullptr;
            if (!grabbable) continue;
            if (grabbable->BeingHeld) {
                // The drop comes first, so the prop is out of the hand when the stand shows it
                // again.
                grabbable->DropItem(true, true);
                if (slot->IsStandSlot()) slot->ForceShow(prop->GetPropID());
            } else if (slot->IsStandSlot() && !slot->SnapZone()->HeldItem) {
                // Here nobody holds the prop and its stand is empty, so it lies loose or sits in
                // another zone, such as a customer's. The drop frees it from there before the
                // stand takes it back.
                grabbable->DropItem(true, true);
                slot->ForceShow(prop->GetPropID());
                prop->SetCollidersActive(true);
            }
        }
    }
}

}  // namespace Game
