/*
 * Reduces hover, press and selection flags, together with whether the widget can be used, to one
 * visual state and tints a target graphic with that state's colour. Pointer and selection events
 * set the flags, and each handler then calls UpdateVisual. Nothing here polls for changes, so code
 * that alters an input of the state must call UpdateVisual itself.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::SetInteractable(bool value) {
    _interactable = value;
    if (!value) {
        _pointerDown = false;
        // Only this widget's own selection is dropped; another object's stays. The _selected flag
        // is left to OnDeselect.
        if (EventSystem* es = EventSystem::Current(); es && es->CurrentSelectedGameObject() == GetGameObject())
            es->SetSelectedGameObject(nullptr);
    }
    UpdateVisual();
}

bool Selectable::IsInteractable() const {
    return _interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(*GetGameObject());
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    _targetGraphic = graphic;
    UpdateVisual();
}

void Selectable::SetColors(const ColorBlock& colors) {
    _colors = colors;
    UpdateVisual();
}

SelectionState Selectable::CurrentSelectionState() const {
    // The order decides which state wins. A left press also selects, so Pressed must come before
    // Selected to be seen, and a selected widget shows no hover.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_pointerDown) return SelectionState::Pressed;
    if (_selected) return SelectionState::Selected;
    if (_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::UpdateVisual() {
    Graphic* g = _targetGraphic.Get();
    if (!g) return;
    switch (CurrentSelectionState()) {
        case SelectionState::Normal:
            g->SetTint(_colors.normalColor);
            break;
        case SelectionState::Highlighted:
            g->SetTint(_colors.highlightedColor);
            break;
        case SelectionState::Pressed:
            g->SetTint(_colors.pressedColor);
            break;
        case SelectionState::Selected:
            g->SetTint(_colors.selectedColor);
            break;
        case SelectionState::Disabled:
            g->SetTint(_colors.disabledColor);
            break;
    }
}

void Selectable::Select() {
    if (EventSystem* es = EventSystem::Current(); es && IsInteractable()) es->SetSelectedGameObject(GetGameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left || !IsInteractable()) return;
    Select();
    _pointerDown = true;
    UpdateVisual();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    // Does not ask for IsInteractable, so a press can still end after the widget was switched off.
    if (eventData.button != InputButton::Left) return;
    _pointerDown = false;
    UpdateVisual();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
    UpdateVisual();
}
void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
    UpdateVisual();
}
void Selectable::OnSelect(BaseEventData&) {
    _selected = true;
    UpdateVisual();
}
void Selectable::OnDeselect(BaseEventData&) {
    _selected = false;
    UpdateVisual();
}
// The state depends on being active and enabled, so the tint is worked out again here.
void Selectable::OnEnabled() { UpdateVisual(); }

void Selectable::OnDisabled() {
    // Hover and press are forgotten, so the widget does not come back looking pressed. Selection
    // is kept, as it changes only through OnSelect and OnDeselect.
    _pointerDown = _pointerInside = false;
    UpdateVisual();
}

}  // namespace engine
