#pragma once

#include <string>

#include "core/content/PropID.h"

namespace Game {

/// A place on a customer that wears props (glasses, an ear); the customer work implements it. The customer gives
/// each slot below it its props group and name, shows looks on them and moves props across between customers.
class ICharacterPropSlot {
public:
    virtual ~ICharacterPropSlot() = default;
    /// The customer's props group (sitting 1, standing 2).
    virtual void SetPropGroup(int group) = 0;
    /// Registers the slot's props with namePrefix; every prop starts hidden.
    virtual void InitSlot(const std::string& namePrefix) = 0;
    /// Shows the props of props on the slot, hides the others.
    virtual void ShowSlotProps(PropID props, bool exclusiveView) = 0;
    /// The prop the slot holds now, None when empty.
    virtual PropID HeldProps() const = 0;
    /// Kind of place (slots of equal kind exchange props between customers).
    virtual int SlotKind() const = 0;
    /// The session's customer is ready.
    virtual void OnSlotGameReady() = 0;
};

}  // namespace Game
