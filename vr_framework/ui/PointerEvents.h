#pragma once

#include "engine/content/EventFields.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/events/SerializedEvent.h"
#include "engine/ui/EventHandlers.h"

namespace Voq {

/// Authored event carrying the pointer's event data.
using PointerEventDataEvent = engine::SerializedEvent<engine::PointerEventData*>;

/// Turns the UI pointer's events on this object into authored events. Click, enter and down are dropped while the
/// hit lies beyond MaxDistance; exit and up always pass, so nothing is left hovered or pressed.
class PointerEvents : public engine::MonoBehaviour,
                      public engine::IPointerClickHandler,
                      public engine::IPointerEnterHandler,
                      public engine::IPointerExitHandler,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler {
public:
    float MaxDistance = 100.0f;
    bool Enabled = true;  ///< kept for content; the forwarding does not read it
    PointerEventDataEvent OnPointerClickEvent;
    PointerEventDataEvent OnPointerEnterEvent;
    PointerEventDataEvent OnPointerExitEvent;
    PointerEventDataEvent OnPointerDownEvent;
    PointerEventDataEvent OnPointerUpEvent;

    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    /// True when the data's current hit lies farther than MaxDistance.
    virtual bool DistanceExceeded(const engine::PointerEventData* eventData) const;

    ENGINE_FIELDS(PointerEvents, MaxDistance, Enabled, OnPointerClickEvent, OnPointerEnterEvent, OnPointerExitEvent,
                  OnPointerDownEvent, OnPointerUpEvent)
};

}  // namespace Voq
