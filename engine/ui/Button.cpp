/*
 * Routes left clicks and submits to the same event, and drops both while the button is not
 * interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left || !IsInteractable()) return;
    _onClick.Invoke();
}

void Button::OnSubmit(BaseEventData&) {
    if (IsInteractable()) _onClick.Invoke();
}

}  // namespace engine
