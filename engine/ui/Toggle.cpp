/*
 * Flips toggles and turns the other members of a group off when one comes on. Clicks, submits and
 * the public setters all end in Set, which stores the state, tells the group and then fires the
 * event. A group holds references to its toggles, which join through SetGroup and leave on
 * changing group or being destroyed.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

ToggleGroup* Toggle::Group() const { return _group.Get(); }

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = _group.Get()) old->Unregister(this);
    _group = group;
    if (group) {
        group->Register(this);
        // A toggle that joins while on wins: members already on go off and fire their events.
        if (_isOn) group->NotifyToggleOn(this, true);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (GameObject* check = _checkmark.Get()) check->SetActive(on);
    if (on == _isOn) return;
    ToggleGroup* group = _group.Get();
    // The group keeps one on unless it allows none.
    if (!on && group && !group->AllowSwitchOff() && IsActiveAndEnabled()) return;
    _isOn = on;
    if (GameObject* check = _checkmark.Get()) check->SetActive(on);
    // The state is stored by now, so listeners of the members going off already see this toggle
    // on; their events come before its own.
    if (on && group) group->NotifyToggleOn(this, notify);
    if (notify) _onValueChanged.Invoke(_isOn);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == InputButton::Left && IsInteractable()) SetIsOn(!_isOn);
}

void Toggle::OnSubmit(BaseEventData&) {
    if (IsInteractable()) SetIsOn(!_isOn);
}

void Toggle::OnDestroyed() {
    if (ToggleGroup* g = _group.Get()) g->Unregister(this);
}

void ToggleGroup::Register(Toggle* toggle) {
    if (std::none_of(_toggles.begin(), _toggles.end(), [&](const Ref<Toggle>& t) { return t.Get() == toggle; }))
        _toggles.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
    // Also drops references whose toggle is gone.
    std::erase_if(_toggles, [&](const Ref<Toggle>& t) { return !t || t.Get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
    // Loops over a copy, because a listener may change the group's membership meanwhile.
    const auto members = _toggles;
    for (const Ref<Toggle>& ref : members) {
        Toggle* t = ref.Get();
        if (!t || t == on || !t->_isOn) continue;
        // Written directly, since Set would refuse this while the group forbids switching off.
        t->_isOn = false;
        if (GameObject* check = t->_checkmark.Get()) check->SetActive(false);
        if (notify) t->_onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

// Goes by the on state alone, not by whether the object is active.
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& t : _toggles)
        if (t && t->IsOn()) out.push_back(t.Get());
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool allowed = _allowSwitchOff;
    // Lifts the rule for the loop, or Set would refuse the active members.
    _allowSwitchOff = true;
    for (Toggle* t : ActiveToggles()) t->Set(false, sendCallback);
    _allowSwitchOff = allowed;
}

}  // namespace engine
