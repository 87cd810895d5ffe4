#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/events/Event.h"

namespace Quendal::Utils {

/// Scene component holding a current state; each real change calls UpdateState, then raises OnStateChanged.
template <class T>
class StateComponent : public engine::MonoBehaviour {
public:
    /// Raised after each change with the state as it is once UpdateState returned.
    engine::Event<T> OnStateChanged;

    /// The current state (the zero value at creation; not serialized).
    T CurrentState() const { return _currentState; }
    /// Stores a different value, calls UpdateState(old), then raises OnStateChanged; an equal value does nothing.
    void SetCurrentState(T state) {
        if (state == _currentState) return;
        const T old = _currentState;
        _currentState = state;
        UpdateState(old);
        if (OnStateChanged.HasSubscribers()) OnStateChanged.Invoke(_currentState);
    }

protected:
    /// Called after each change with the previous state, before the event.
    virtual void UpdateState(T /*oldState*/) {}

private:
    T _currentState{};
};

}  // namespace Quendal::Utils
