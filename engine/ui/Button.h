#pragma once

#include "engine/events/SerializedEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

template <class T>
struct RecordFields;

/// A pressable widget: a click (press and release on it) or submit fires OnClick once while interactable.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Button() = default;
    /// Fired on click.
    SerializedEvent<>& OnClick() { return _onClick; }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

private:
    template <class>
    friend struct RecordFields;  // serialized fields are listed in UiComponents.cpp
    SerializedEvent<> _onClick;
};

}  // namespace engine
