/*
 * Connects the pointer events on the object to the toggle's value and its authored events.
 * OnStarted adds three listeners and keeps their ids for OnDestroyed. A click runs OnClick, which
 * by default goes through InvertIsOnValue to SetIsOn and FireSetIsOnEvents, and only then raises
 * onClick.
 */
#include "vr_menus/widgets/ToggleButton.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "vr_framework/ui/PointerEvents.h"

namespace Game {

void ToggleButton::OnStarted() {
    Voq::PointerEvents* pointer = GetComponent<Voq::PointerEvents>();
    if (!pointer) throw std::runtime_error("ToggleButton " + GetGameObject()->Name() + " has no PointerEvents");
    _pointerEvents = pointer;
    _click = pointer->OnPointerClickEvent.AddListener([this](engine::PointerEventData*) {
        OnClick();
        events.FireClick();
    });
    _enter = pointer->OnPointerEnterEvent.AddListener([this](engine::PointerEventData*) { events.FireHoverEnter(); });
    _exit = pointer->OnPointerExitEvent.AddListener([this](engine::PointerEventData*) { events.FireHoverExit(); });
}

// The listeners capture this, so they must not outlive the toggle. An empty ref, as after
// OnStarted threw, leaves nothing to remove.
void ToggleButton::OnDestroyed() {
    if (Voq::PointerEvents* pointer = _pointerEvents.Get()) {
        pointer->OnPointerClickEvent.RemoveListener(_click);
        pointer->OnPointerEnterEvent.RemoveListener(_enter);
        pointer->OnPointerExitEvent.RemoveListener(_exit);
    }
}

void ToggleButton::OnClick() { InvertIsOnValue(); }

void ToggleButton::Reinit() {
    FireSetIsOnEvents(IsOn());
    events.FireEnable();
}

void ToggleButton::InvertIsOnValue() {
    SetIsOn(!IsOn());
    FireSetIsOnEvents(IsOn());
}

void ToggleButton::FireSetIsOnEvents(bool isOn) {
    if (isOn)
        events.FireSetOn();
    else
        events.FireSetOff();
}

}  // namespace Game
