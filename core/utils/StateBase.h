#pragma once

namespace Quendal::Utils {

/// Plain holder of a current state that calls UpdateState on each real change.
template <class T>
class StateBase {
public:
    virtual ~StateBase() = default;

    /// The current state (the zero value at creation).
    T CurrentState() const { return _currentState; }
    /// Stores a different value and calls UpdateState with the old one; an equal value does nothing.
    void SetCurrentState(T state) {
        if (state == _currentState) return;
        const T old = _currentState;
        _currentState = state;
        UpdateState(old);
    }
    /// Goes back to the zero value, through SetCurrentState.
    void ResetState() { SetCurrentState(T{}); }

protected:
    /// Called after each change with the previous state.
    virtual void UpdateState(T /*oldState*/) {}

private:
    T _currentState{};
};

}  // namespace Quendal::Utils
