#pragma once

#include <vector>

#include "engine/events/SerializedEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

template <class T>
struct RecordFields;

class ToggleGroup;

/// An on/off widget; a click flips it. In a group, turning one on turns the others off.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Toggle() = default;
    /// Whether it is on.
    bool IsOn() const { return _isOn; }
    /// Sets it, firing OnValueChanged when it changes (a group may refuse switching its last one off).
    void SetIsOn(bool on) { Set(on, true); }
    /// Sets it without firing OnValueChanged.
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    /// The group (null: none).
    ToggleGroup* Group() const;
    /// Joins group (null leaves).
    void SetGroup(ToggleGroup* group);
    /// Graphic shown while on (null: none).
    void SetCheckmark(GameObject* checkmark) {
        _checkmark = checkmark;
        Set(_isOn, false);
    }
    /// Fired with the new state.
    SerializedEvent<bool>& OnValueChanged() { return _onValueChanged; }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnDestroyed() override;

private:
    template <class>
    friend struct RecordFields;  // serialized fields are listed in UiComponents.cpp
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    bool _isOn = false;
    Ref<ToggleGroup> _group;
    Ref<GameObject> _checkmark;
    SerializedEvent<bool> _onValueChanged;
};

/// A set of toggles of which at most one is on (exactly one unless switching off is allowed).
class ToggleGroup : public MonoBehaviour {
public:
    ToggleGroup() = default;
    /// Whether the on toggle may be switched off, leaving none on.
    bool AllowSwitchOff() const { return _allowSwitchOff; }
    /// Sets allow switch off.
    void SetAllowSwitchOff(bool value) { _allowSwitchOff = value; }
    /// True when a member is on.
    bool AnyTogglesOn() const;
    /// The members that are on.
    std::vector<Toggle*> ActiveToggles() const;
    /// Turns every member off (when switching off is allowed), firing their events.
    void SetAllTogglesOff(bool sendCallback = true);

private:
    template <class>
    friend struct RecordFields;  // serialized fields are listed in UiComponents.cpp
    friend class Toggle;
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    void NotifyToggleOn(Toggle* toggle, bool notify);
    std::vector<Ref<Toggle>> _toggles;
    bool _allowSwitchOff = false;
};

}  // namespace engine
