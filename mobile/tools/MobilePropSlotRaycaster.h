#pragma once

#include <vector>

#include "engine/content/EventFields.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/events/SerializedEvent.h"

namespace engine {
class CapsuleCollider;
class Collider;
}  // namespace engine

namespace Game::Mobile {

class MobileCharPropSlot;
class MobileProp;

/// The phone's focus on the customer's prop slots: a trigger capsule ahead of the camera; a slot that enters it
/// and is not hidden behind hair (a direct ray from the detector) is focused until it leaves.
class MobilePropSlotRaycaster final : public engine::MonoBehaviour {
public:
    static constexpr int HairLayer = 11;

    engine::Ref<engine::CapsuleCollider> raycasterCollider;  ///< its height is the length of the direct ray
    int raycastMask = ~(1 << 2);
    engine::SerializedEvent<> onFocusSlotsChanged;

    engine::SerializedEvent<>& OnFocusSlotsChanged() { return onFocusSlotsChanged; }
    const std::vector<engine::Ref<MobileCharPropSlot>>& FocusedSlots() const { return _focusedSlots; }
    /// Some focused slot wants the held prop in the current control state.
    bool IsFocusedOnTargetPropSlot() const;
    /// The first focused slot that takes the prop; false for none.
    bool TryToEquip(MobileProp& prop);

    void OnStarted() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    ENGINE_FIELDS(MobilePropSlotRaycaster, raycasterCollider, raycastMask, onFocusSlotsChanged)

private:
    bool PassesDirectRay(engine::Collider& other) const;

    std::vector<engine::Ref<MobileCharPropSlot>> _focusedSlots;
    engine::ScopedSubscription _gameState;
};

}  // namespace Game::Mobile
