/*
 * Keeps the list of customer prop slots the player is currently aiming at. Trigger entry adds a
 * slot if a ray toward it does not meet hair first, and trigger exit removes it, with the slot and
 * the listeners told each time. The wear action then uses this list, both to ask whether a focused
 * slot wants the held prop and to offer the prop to the slots in turn. A new customer or the
 * results empty it.
 */
#include "mobile/tools/MobilePropSlotRaycaster.h"

#include <algorithm>

#include "core/session/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "mobile/tools/MobileCharPropSlot.h"

namespace Game::Mobile {

void MobilePropSlotRaycaster::OnStarted() {
    _focusedSlots.reserve(3);
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    engine::Ref<MobilePropSlotRaycaster> self(this);
    manager->RunWhenReady([self] {
        MobilePropSlotRaycaster* r = self.Get();
        GameManager* m = GameManager::Instance();
        if (!r || !m) return;
        r->_gameState = m->OnGameStateChanged().SubscribeScoped([self](GameManager::State s) {
            // A new customer or the results start afresh; the old slots are gone or no longer in play.
            if (MobilePropSlotRaycaster* q = self.Get();
                q && (s == GameManager::State::NewCustomer || s == GameManager::State::Results))
                q->_focusedSlots.clear();
        });
    });
}

// Casts from this object toward the centre of the other collider's bounds, no farther than the
// capsule's height: with a height of 2, a surface 3 units away is not reached and the test fails.
// Without a capsule the length is 0.
bool MobilePropSlotRaycaster::PassesDirectRay(engine::Collider& other) const {
    const engine::Vector3 from = GetTransform()->Position();
    engine::Vector3 direction = other.GetBounds().center - from;
    // A centre almost on top of the ray's origin has no usable direction, so the vector becomes
    // zero instead of being divided by a tiny length.
    direction = direction.Magnitude() < 0.00001f ? engine::Vector3::Zero() : direction.Normalized();
    const engine::CapsuleCollider* capsule = raycasterCollider.Get();
    const float length = capsule ? capsule->Height() : 0.0f;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(from, direction, hit, length, raycastMask) || !hit.collider) return false;
    // Only the first hit is judged, and it need not be the slot itself: anything outside the hair
    // layer passes.
    return hit.collider->GetGameObject()->Layer() != HairLayer;
}

void MobilePropSlotRaycaster::OnTriggerEnter(engine::Collider& other) {
    MobileCharPropSlot* slot = other.GetGameObject()->GetComponent<MobileCharPropSlot>();
    // The ray is tested on entry only, so hair that moves in front later does not end the focus.
    if (!slot || !PassesDirectRay(other)) return;
    // Keeps each slot in the list once, so a repeated entry neither focuses it again nor raises
    // another event.
    if (std::find(_focusedSlots.begin(), _focusedSlots.end(), slot) != _focusedSlots.end()) return;
    slot->OnFocus();
    _focusedSlots.emplace_back(slot);
    onFocusSlotsChanged.Invoke();
}

void MobilePropSlotRaycaster::OnTriggerExit(engine::Collider& other) {
    MobileCharPropSlot* slot = other.GetGameObject()->GetComponent<MobileCharPropSlot>();
    if (!slot) return;
    auto it = std::find(_focusedSlots.begin(), _focusedSlots.end(), slot);
    // A slot that was refused on entry also leaves the trigger. It is not in the list, so it gets
    // no unfocus call and raises no event.
    if (it == _focusedSlots.end()) return;
    slot->OnUnfocus();
    _focusedSlots.erase(it);
    onFocusSlotsChanged.Invoke();
}

// The null check matters because a listed slot may be destroyed without a trigger exit. An empty
// list gives false.
bool MobilePropSlotRaycaster::IsFocusedOnTargetPropSlot() const {
    return std::any_of(_focusedSlots.begin(), _focusedSlots.end(),
                       [](const engine::Ref<MobileCharPropSlot>& s) { return s && s.Get()->IsHoldingTargetProps(); });
}

// Slots are tried in the order they gained focus, and the search stops at the first success, so
// one call equips at most one slot.
bool MobilePropSlotRaycaster::TryToEquip(MobileProp& prop) {
    for (const auto& ref : _focusedSlots)
        if (MobileCharPropSlot* slot = ref.Get(); slot && slot->TryToEquip(prop)) return true;
    return false;
}

}  // namespace Game::Mobile
