#pragma once

#include <tuple>

#include "engine/content/JsonMapper.h"
#include "engine/ui/ScrollRect.h"

namespace Game {

/// A scroll view that ignores dragging: it scrolls only by wheel, thumbstick or its scroll bar.
class ScrollOverride : public engine::ScrollRect {
public:
    void OnDrag(engine::PointerEventData& /*eventData*/) override {}
};

}  // namespace Game

namespace engine {

/// The scroll view's authored fields, read through the engine's field-list friendship.
template <>
struct RecordFields<Game::ScrollOverride> {
    static constexpr auto Fields() {
        using T = ScrollRect;
        return std::make_tuple(Field("content", &T::_content), Field("horizontal", &T::_horizontal),
                               Field("vertical", &T::_vertical), Field("movementType", &T::_movementType),
                               Field("inertia", &T::_inertia), Field("decelerationRate", &T::_decelerationRate),
                               Field("scrollSensitivity", &T::_scrollSensitivity), Field("viewport", &T::_viewport),
                               Field("onValueChanged", &T::_onValueChanged));
    }
};

}  // namespace engine
