/*
 * Hands control between a parent routine and the child it awaits. The run state's leaf follows
 * each handover, so the scheduler's next resume enters the innermost frame directly.
 */
#include "engine/routine/Routine.h"

#include "engine/routine/detail/RoutineState.h"

namespace engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& promise = finished.promise();
    if (promise.continuation) {
        if (promise.state) promise.state->leaf = promise.continuation;
        return promise.continuation;
    }
    // A top-level routine has no parent, so control returns to whoever resumed it.
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = _handle.promise();
    child.state = parent.promise().state;
    child.continuation = parent;
    if (child.state) child.state->leaf = _handle;
    return _handle;
}

void Routine::await_resume() const {
    if (_handle && _handle.promise().exception) std::rethrow_exception(_handle.promise().exception);
}

}  // namespace engine
