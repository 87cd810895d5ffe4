/*
 * Passes pointer callbacks on to authored events, with one overridable distance test in front of
 * click, enter and down. Listeners receive the address of the caller's event data.
 */
#include "vr_framework/ui/PointerEvents.h"

namespace Voq {

bool PointerEvents::DistanceExceeded(const engine::PointerEventData* eventData) const {
    // The comparison is strict, so a hit at exactly MaxDistance passes; null data counts as within
    // range.
    return eventData && eventData->pointerCurrentRaycast.distance > MaxDistance;
}

void PointerEvents::OnPointerClick(engine::PointerEventData& eventData) {
    if (!DistanceExceeded(&eventData)) OnPointerClickEvent.Invoke(&eventData);
}

void PointerEvents::OnPointerEnter(engine::PointerEventData& eventData) {
    if (!DistanceExceeded(&eventData)) OnPointerEnterEvent.Invoke(&eventData);
}

void PointerEvents::OnPointerExit(engine::PointerEventData& eventData) { OnPointerExitEvent.Invoke(&eventData); }

void PointerEvents::OnPointerDown(engine::PointerEventData& eventData) {
    if (!DistanceExceeded(&eventData)) OnPointerDownEvent.Invoke(&eventData);
}

void PointerEvents::OnPointerUp(engine::PointerEventData& eventData) { OnPointerUpEvent.Invoke(&eventData); }

}  // namespace Voq
