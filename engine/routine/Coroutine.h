#pragma once

#include <memory>

#include "engine/routine/Routine.h"

namespace engine {

class MonoBehaviour;

class RoutineScheduler;
namespace detail {
struct RoutineState;
}  // namespace detail

/// Handle to a started routine. Empty when the routine could not start (host inactive). Does not own the routine.
class Coroutine {
public:
    /// Empty handle.
    Coroutine() = default;
    /// True when the handle names a routine (running or ended).
    explicit operator bool() const { return _started; }
    /// True while the routine has neither ended nor been stopped.
    bool IsRunning() const;

    /// Awaiting a handle waits (checked once a frame, after OnFrame) until that routine ends; empty resumes at once.
    bool await_ready() const noexcept { return !IsRunning(); }
    /// Suspends the awaiting routine.
    void await_suspend(Routine::Handle awaiting) const;
    void await_resume() const noexcept {}

private:
    friend class RoutineScheduler;
    friend class MonoBehaviour;
    explicit Coroutine(std::weak_ptr<detail::RoutineState> state) : _state(std::move(state)), _started(true) {}

    std::weak_ptr<detail::RoutineState> _state;
    bool _started = false;
};

}  // namespace engine
