/*
 * Puts a customer slot's props under propParent, hides them, and reports held props through the
 * non-const ActiveProps.
 */
#include "customer_work/props/CharacterPropSlot.h"

namespace Game {

void CharacterPropSlot::Init(const std::string& namePrefix) {
    PropSlotBase::Init(propParent.Get(), namePrefix);
    DisableAllProps();
}

PropID CharacterPropSlot::HeldProps() const { return const_cast<CharacterPropSlot*>(this)->ActiveProps(); }

}  // namespace Game
