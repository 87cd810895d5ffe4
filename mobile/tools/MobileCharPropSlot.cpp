/*
 * Links a customer's prop slot to what the phone player is holding. On start it looks up the
 * indication and the slot, hides the indication and subscribes to control state changes. Each
 * change compares the held prop with targetProps and shows or hides the indication to match. Focus
 * only restyles that indication, while equipping goes by the slot's own allowed IDs, and a tap is
 * passed on to the prop in the slot's snap zone.
 */
#include "mobile/tools/MobileCharPropSlot.h"

#include "customer_work/props/Prop.h"
#include "customer_work/props/PropGrabStateChecker.h"
#include "customer_work/props/PropSlotBase.h"
#include "customer_work/props/PropSnapZone.h"
#include "engine/core/GameObject.h"
#include "mobile/input/MobileController.h"
#include "mobile/input/MobilePlayer.h"
#include "mobile/tools/ActivePropHolder.h"
#include "mobile/tools/MobileProp.h"
#include "vr_framework/grab/Grabbable.h"

namespace Game::Mobile {

void MobileCharPropSlot::OnStarted() {
    _slotIndication = GetComponentInChildren<BaseSlotIndication>(true);
    _slot = GetComponent<PropSlotBase>();
    if (BaseSlotIndication* indication = _slotIndication.Get()) indication->SetActive(false);
    // Without a controller at this moment nothing is subscribed, and the indication stays hidden,
    // since nothing else here shows it.
    if (MobileController* controller = MobileController::Instance())
        _controlState = controller->OnControlStateChanged().SubscribeScoped(
                [this](ControlState s) { OnControlStateChanged(s); });
}

bool MobileCharPropSlot::IsHoldingTargetProps(ControlState state) const {
    if (state != ControlState::PropsMode) return false;
    const MobileController* controller = MobileController::Instance();
    const MobilePlayer* player = controller ? controller->Player() : nullptr;
    const ActivePropHolder* holder = player ? player->PropHolder() : nullptr;
    return holder && holder->IsHoldingProps(targetProps);
}

bool MobileCharPropSlot::IsHoldingTargetProps() const {
    return IsHoldingTargetProps(MobileController::CurrentStateOrScene());
}

// Works from the state the event delivers rather than asking the controller, so the result does
// not depend on when the controller updates its own current state.
void MobileCharPropSlot::OnControlStateChanged(ControlState state) {
    if (BaseSlotIndication* indication = _slotIndication.Get()) indication->SetActive(IsHoldingTargetProps(state));
    if (state == ControlState::EditMode) TryToRemoveOutline();
}

void MobileCharPropSlot::TryToRemoveOutline() {
    if (PropSlotBase* slot = _slot.Get()) slot->ForceHideOutline();
}

void MobileCharPropSlot::OnFocus() {
    if (BaseSlotIndication* indication = _slotIndication.Get()) indication->SetFocused(true);
}

void MobileCharPropSlot::OnUnfocus() {
    if (BaseSlotIndication* indication = _slotIndication.Get()) indication->SetFocused(false);
}

bool MobileCharPropSlot::TryToEquip(MobileProp& prop) {
    PropSlotBase* slot = _slot.Get();
    if (!slot) {
        PropSlotBase::LogErrorGameState(this, "Null slot");
        return false;
    }
    const Prop* p = prop.GetProp();
    if (!p) return false;
    const int id = static_cast<int>(p->propID);
    // Every bit of the prop's ID must be among the allowed ones. With allowed bits 6, ID 4 gives 4
    // & ~6 = 0 and passes, while ID 8 leaves 8 and is refused.
    if ((id & ~static_cast<int>(slot->AllowedPropIDs())) != 0) return false;
    slot->ShowProps(p->propID, true);
    return true;
}

// The tap runs the worn prop's own OnMouseDown, so taking it follows the same path as tapping the
// prop directly. An empty zone ignores the tap.
void MobileCharPropSlot::OnMouseDown() {
    PropSlotBase* slot = _slot.Get();
    PropSnapZone* zone = slot ? slot->SnapZone() : nullptr;
    Voq::Grabbable* held = zone ? zone->HeldItem.Get() : nullptr;
    if (MobileProp* prop = held ? held->GetComponent<MobileProp>() : nullptr) prop->OnMouseDown();
}

}  // namespace Game::Mobile
