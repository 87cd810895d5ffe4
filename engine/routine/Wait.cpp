/*
 * Turns a co_await on a wait, or on another routine's handle, into a resume condition stored in
 * the awaiting routine's RoutineState. await_ready lets conditions that already hold continue
 * without suspending. Otherwise await_suspend records the innermost frame, the wait kind and the
 * time stamps, then fills in the field that kind is checked against. Nothing here resumes a
 * routine.
 */
#include "engine/routine/Wait.h"

#include "engine/routine/Coroutine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/detail/RoutineState.h"

namespace engine {

using detail::RoutineState;

namespace {

/// The frame timing of the scheduler that runs the routines (zero before any frame, as the frame loop's).
const RoutineFrameTime& FrameTime() {
    // Static because the function returns a reference, which has to stay valid after the call.
    static const RoutineFrameTime none;
    const RoutineScheduler* scheduler = RoutineScheduler::Current();
    return scheduler ? scheduler->FrameTime() : none;
}

void Suspend(RoutineState& state, Routine::Handle awaiting, WaitKind kind) {
    state.leaf = awaiting;
    state.kind = kind;
    state.suspendFrame = FrameTime().frameCount;
    const RoutineScheduler* scheduler = RoutineScheduler::Current();
    state.suspendSerial = scheduler ? scheduler->Serial() : 0;
}

}  // namespace

bool WaitAwaiter::await_ready() const {
    switch (kind) {
        case WaitKind::Frames:
            return frames <= 0;
        case WaitKind::Until:
            // An empty predicate counts as met for Until and While alike; calling an empty
            // std::function would throw.
            return !predicate || predicate();
        case WaitKind::While:
            return !predicate || !predicate();
        default:
            return false;
    }
}

void WaitAwaiter::await_suspend(Routine::Handle awaiting) {
    RoutineState* state = awaiting.promise().state;
    if (!state) return;  // not run by a scheduler: stays suspended until its owner destroys it
    Suspend(*state, awaiting, kind);
    const RoutineFrameTime& t = FrameTime();
    switch (kind) {
        case WaitKind::Frames:
            // With frameCount 10 and frames 3 the routine is due at frame 13.
            state->resumeFrame = t.frameCount + frames;
            break;
        case WaitKind::Seconds:
            state->deadline = t.time + seconds;
            break;
        case WaitKind::RealSeconds:
            state->deadline = t.unscaledTime + seconds;
            break;
        case WaitKind::Until:
        case WaitKind::While:
            state->predicate = std::move(predicate);
            break;
        default:
            break;
    }
}

bool Coroutine::IsRunning() const {
    const auto state = _state.lock();
    return state && !state->finished;
}

void Coroutine::await_suspend(Routine::Handle awaiting) const {
    RoutineState* state = awaiting.promise().state;
    if (!state) return;
    Suspend(*state, awaiting, WaitKind::Until);
    // Holds the watched state weakly, so waiting does not keep it alive; a state that is already
    // gone counts as finished.
    state->predicate = [watched = _state] {
        const auto s = watched.lock();
        return !s || s->finished;
    };
}

}  // namespace engine
