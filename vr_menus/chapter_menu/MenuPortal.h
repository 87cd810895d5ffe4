#pragma once

#include "engine/content/EventFields.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/Ref.h"
#include "engine/events/SerializedEvent.h"
#include "vr_menus/chapter_menu/MenuItem.h"

namespace engine {
class Animator;
}

namespace Zib::Corvella {

/// A chapter entry drawn as a door that opens while it is pointed at.
class MenuPortal : public MenuItem {
public:
    engine::SerializedEvent<> onDoorOpen;
    engine::SerializedEvent<> onDoorClose;

    engine::Routine Started() override;
    void OnPointerEntered(engine::PointerEventData* data) override;
    void OnPointerExit(engine::PointerEventData* data) override;

    ENGINE_FIELDS_WITH_BASE(MenuPortal, MenuItem, onDoorOpen, onDoorClose)

private:
    engine::Ref<engine::Animator> _animator;
};

}  // namespace Zib::Corvella
