#pragma once

#include <vector>

#include "core/content/PropID.h"
#include "core/customers/ICharacterPropSlot.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Game {

class CharacterBase;

/// The prop slots of one customer: gives each its props group and name, shows looks on them, and moves the props
/// worn by another customer across to the slots of the same kind. A slot destroyed with its object is skipped.
class CharacterPropsController {
public:
    /// One slot of the customer: its component (to know it still exists) and its prop-slot side.
    struct PropSlot {
        engine::Ref<engine::Component> component;
        ICharacterPropSlot* slot = nullptr;
    };

    /// The slots among the customer's children (inactive ones included), each given the customer's props group,
    /// then initialised with the customer's object name. Once per customer; a second call does nothing.
    void Init(CharacterBase& character);
    /// Every slot shows the props of the mask and hides the others.
    void ShowProps(PropID props, bool exclusiveView);
    /// For every slot of from and every own slot of the same kind, the own slot shows the props the source slot
    /// holds (not exclusively).
    void TransferProps(const CharacterPropsController& from);
    /// Every slot is told the game is ready.
    void OnGameReady();
    /// The slots that still exist.
    std::vector<ICharacterPropSlot*> PropSlots() const;

private:
    std::vector<PropSlot> _propSlots;
    bool _initialized = false;
};

}  // namespace Game
