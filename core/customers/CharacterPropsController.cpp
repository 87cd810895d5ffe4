/*
 * Collects a customer's prop slots once in Init and passes every later request on to those that
 * still exist. Each request goes through PropSlots, which leaves out destroyed slots, so the other
 * methods need no check of their own.
 */
#include "core/customers/CharacterPropsController.h"

#include "core/customers/CharacterBase.h"
#include "engine/core/GameObject.h"

namespace Game {

void CharacterPropsController::Init(CharacterBase& character) {
    if (_initialized) return;
    _initialized = true;
    engine::GameObject* owner = character.GetGameObject();
    for (ICharacterPropSlot* slot : owner->GetComponentsInChildren<ICharacterPropSlot>(true)) {
        // A slot that is not a component could not be watched for destruction, so it is left out.
        auto* component = dynamic_cast<engine::Component*>(slot);
        if (!component) continue;
        _propSlots.push_back({engine::Ref<engine::Component>(component), slot});
        slot->SetPropGroup(character.PropsGroup());
        slot->InitSlot(owner->Name());
    }
}

std::vector<ICharacterPropSlot*> CharacterPropsController::PropSlots() const {
    std::vector<ICharacterPropSlot*> slots;
    for (const auto& entry : _propSlots)
        if (entry.component) slots.push_back(entry.slot);
    return slots;
}

void CharacterPropsController::ShowProps(PropID props, bool exclusiveView) {
    for (ICharacterPropSlot* slot : PropSlots()) slot->ShowSlotProps(props, exclusiveView);
}

void CharacterPropsController::TransferProps(const CharacterPropsController& from) {
    // Own slots without a matching kind keep their props. If two source slots share a kind, each
    // matching own slot is shown both in turn, the later one last.
    const auto own = PropSlots();
    for (ICharacterPropSlot* source : from.PropSlots())
        for (ICharacterPropSlot* slot : own)
            if (slot->SlotKind() == source->SlotKind()) slot->ShowSlotProps(source->HeldProps(), false);
}

void CharacterPropsController::OnGameReady() {
    for (ICharacterPropSlot* slot : PropSlots()) slot->OnSlotGameReady();
}

}  // namespace Game
