#pragma once

#include "engine/content/EventFields.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/events/SerializedEvent.h"

namespace Voq {
class PointerEvents;
}

namespace Game {

/// The authored reactions of one toggle; an event without listeners is skipped.
struct ToggleButtonEvents {
    engine::SerializedEvent<> onEnabled;
    engine::SerializedEvent<> onClick;
    engine::SerializedEvent<> onSetOn;
    engine::SerializedEvent<> onSetOff;
    engine::SerializedEvent<> onHoverEnter;
    engine::SerializedEvent<> onHoverExit;

    void FireEnable() { Fire(onEnabled); }
    void FireClick() { Fire(onClick); }
    void FireSetOn() { Fire(onSetOn); }
    void FireSetOff() { Fire(onSetOff); }
    void FireHoverEnter() { Fire(onHoverEnter); }
    void FireHoverExit() { Fire(onHoverExit); }

    ENGINE_FIELDS(ToggleButtonEvents, onEnabled, onClick, onSetOn, onSetOff, onHoverEnter, onHoverExit)

private:
    static void Fire(engine::SerializedEvent<>& e) {
        if (e.PersistentListenerCount() > 0 || e.RuntimeListenerCount() > 0) e.Invoke();
    }
};

/// A world-space on/off button worked by the UI pointer. It keeps no value: IsOn reads and writes the setting
/// the subclass stands for, so every enabling shows the value the setting holds then. A click changes the value
/// first (OnClick) and raises onClick last, so reactions to onClick see the new value.
class ToggleButton : public engine::MonoBehaviour {
public:
    ToggleButtonEvents events;

    virtual bool IsOn() const = 0;
    virtual void SetIsOn(bool value) = 0;
    /// Hooks the click, enter and exit of the PointerEvents on this object (which must carry one).
    void OnStarted() override;
    /// What a click does to the value: inverts it by default.
    virtual void OnClick();

    void OnEnabled() override { Reinit(); }
    void OnDestroyed() override;

    /// Raises the event of the current value, then onEnabled.
    void Reinit();
    /// Sets the negation of IsOn, then raises the event of the value read back (a setter may refuse).
    void InvertIsOnValue();
    /// onSetOn when isOn, else onSetOff.
    void FireSetIsOnEvents(bool isOn);

    ENGINE_FIELDS(ToggleButton, events)

private:
    engine::Ref<Voq::PointerEvents> _pointerEvents;
    engine::SubscriptionId _click = 0, _enter = 0, _exit = 0;
};

}  // namespace Game
