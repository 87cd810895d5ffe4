#pragma once

#include <string>

#include "core/customers/ICharacterPropSlot.h"
#include "customer_work/props/PropSlotBase.h"
#include "engine/content/EnumNames.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Game {

/// Kind of place on a customer.
enum class CharacterPropSlotType : int { None = 0, Glasses = 1, LeftEar = 2, RightEar = 3 };
ENGINE_ENUM_NAMES(CharacterPropSlotType, None, Glasses, LeftEar, RightEar)

/// A place on a customer (glasses, an ear) whose prop copies live under propParent; every copy starts hidden.
class CharacterPropSlot : public PropSlotBase, public ICharacterPropSlot {
public:
    engine::Ref<engine::Transform> propParent;
    CharacterPropSlotType type = CharacterPropSlotType::None;

    engine::Transform* PropParent() const { return propParent.Get(); }
    CharacterPropSlotType SlotType() const { return type; }
    using PropSlotBase::Init;
    /// Init under propParent with the prefix, then every prop hidden.
    void Init(const std::string& namePrefix);

    void SetPropGroup(int group) override { SetGroup(group); }
    void InitSlot(const std::string& namePrefix) override { Init(namePrefix); }
    void ShowSlotProps(PropID props, bool exclusiveView) override { ShowProps(props, exclusiveView); }
    PropID HeldProps() const override;
    int SlotKind() const override { return static_cast<int>(type); }
    void OnSlotGameReady() override { OnGameReady(); }

    ENGINE_FIELDS_WITH_BASE(CharacterPropSlot, PropSlotBase, propParent, type)
};

}  // namespace Game
