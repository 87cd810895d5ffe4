#pragma once

#include "core/content/PropID.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "mobile/input/ControlState.h"
#include "mobile/input/IMobileInputHandler.h"

namespace Game {
class BaseSlotIndication;
class PropSlotBase;
}  // namespace Game

namespace Game::Mobile {

class MobileProp;

/// The phone's side of a customer's prop slot: its indication shows while the player holds a prop it wants, a
/// tap takes the prop it wears, and a focused slot can be given the held prop.
class MobileCharPropSlot : public engine::MonoBehaviour, public IMobileInputHandler {
public:
    PropID targetProps = PropID::AllGlasses;

    PropSlotBase* Slot() const { return _slot.Get(); }
    void OnFocus();
    void OnUnfocus();
    /// Shows the prop's copy on this slot; false (and a report without the slot) when it cannot.
    bool TryToEquip(MobileProp& prop);
    /// In PropsMode the player holds a prop with a bit of targetProps.
    bool IsHoldingTargetProps(ControlState state) const;
    bool IsHoldingTargetProps() const;
    void TryToRemoveOutline();

    // Virtual operations, in slot order.
    engine::GameObject* GetFinalConsumer() override { return GetGameObject(); }
    void OnMouseDown() override;

    void OnStarted() override;

    ENGINE_FIELDS(MobileCharPropSlot, targetProps)

private:
    void OnControlStateChanged(ControlState state);

    engine::Ref<BaseSlotIndication> _slotIndication;
    engine::Ref<PropSlotBase> _slot;
    engine::ScopedSubscription _controlState;
};

}  // namespace Game::Mobile
