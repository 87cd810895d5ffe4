/*
 * Keeps the started routines in a list and resumes them at the walks. Start runs a routine to its
 * first wait, a walk resumes those whose wait is over, and Finish destroys the frame once, guarded
 * by the finished flag. Ended states stay listed until Compact, so a walk's indices hold. A host
 * also keeps raw pointers to its routines, which Finish removes.
 */
#include "engine/routine/RoutineScheduler.h"

#include "engine/core/SmallBlockPool.h"

#include <algorithm>

#include "engine/core/MonoBehaviour.h"
#include "engine/routine/detail/RoutineState.h"
#include "engine/io/Log.h"
#include "engine/io/SafeCall.h"

namespace engine {

using detail::RoutineState;

/// Slack for comparing accumulated float time steps, seconds (the frame loop's own).
constexpr double kTimeSlack = 1e-6;

RoutineScheduler::RoutineScheduler() {
    // A further scheduler leaves the first one current, which is why the destructor clears the
    // pointer only when it is its own.
    if (!_current) _current = this;
}

RoutineScheduler::~RoutineScheduler() {
    StopEverything();
    if (_current == this) _current = nullptr;
}

Coroutine RoutineScheduler::Start(MonoBehaviour* host, Routine routine) {
    if (!routine.Valid()) return {};
    auto state = std::allocate_shared<RoutineState>(SmallBlockAllocator<RoutineState>());
    state->root = routine.Release();
    state->leaf = state->root;
    state->host = host;
    state->root.promise().state = state.get();
    // Registered with the list and the host before the first resume, because the body may already
    // call StopAll on its host.
    _routines.push_back(state);
    if (host) host->_routines.push_back(state.get());
    Coroutine handle(state);
    Resume(*state);
    return handle;
}

void RoutineScheduler::Resume(RoutineState& state) {
    // While this is set, Stop only records the request: a coroutine frame must not be destroyed
    // while it is executing.
    state.running = true;
    state.kind = WaitKind::None;
    state.leaf.resume();
    state.running = false;
    if (state.stopRequested || state.root.done()) Finish(state);
}

void RoutineScheduler::Finish(RoutineState& state) {
    if (state.finished) return;
    // Set before the frame is destroyed, so a destructor inside it that stops the routine again
    // returns early.
    state.finished = true;
    std::exception_ptr failure;
    // Copied out first, since the promise holding it goes with the frame.
    if (!state.stopRequested && state.root && state.root.done()) failure = state.root.promise().exception;
    Routine::Handle root = std::exchange(state.root, {});
    state.leaf = {};
    state.predicate = nullptr;
    MonoBehaviour* host = state.host;
    if (host) std::erase(host->_routines, &state);
    if (root) root.destroy();  // destroys the children's frames too, so their RAII guards run
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            Log::Exception(e, host);
        } catch (...) {
            Log::Exception(std::string_view("unknown exception in a routine"), host);
        }
    }
}

void RoutineScheduler::Stop(RoutineState* state) {
    if (!state || state->finished) return;
    state->stopRequested = true;
    if (!state->running) Finish(*state);  // a running routine is finished as soon as it suspends
}

void RoutineScheduler::Stop(const MonoBehaviour* host, const Coroutine& routine) {
    const auto state = routine._state.lock();
    if (state && state->host == host) Stop(state.get());
}

void RoutineScheduler::StopAll(MonoBehaviour* host) {
    if (!host || host->_routines.empty()) return;
    // A copy, because Finish erases from the host's own list during the loop.
    const std::vector<RoutineState*> hosted = host->_routines;
    for (RoutineState* state : hosted) Stop(state);
}

void RoutineScheduler::StopEverything() {
    const std::size_t count = _routines.size();
    for (std::size_t i = 0; i < count; ++i) Stop(_routines[i].get());
    Compact();
}

template <class Ready>
void RoutineScheduler::Walk(WaitKind a, WaitKind b, Ready ready) {
    const std::uint64_t serial = ++_serial;
    const std::size_t count = _routines.size();  // routines started during the walk wait for the next one
    ++_walkDepth;
    for (std::size_t i = 0; i < count; ++i) {
        // Looked up by index each time: a resumed routine may start others, and the growing vector
        // would invalidate iterators.
        RoutineState* state = _routines[i].get();
        if (state->finished || state->running || state->suspendSerial >= serial) continue;
        // None as the first kind admits every routine and leaves the choice to ready.
        if (state->kind != a && state->kind != b && a != WaitKind::None) continue;
        bool go = false;
        const auto check = [&] { go = ready(*state); };
        if (!SafeCall(state->host, check, "unknown exception in a routine's wait")) {
            // A failed check ends the routine, so it is not polled again next frame.
            Stop(state);
        } else if (go) {
            Resume(*state);
        }
    }
    --_walkDepth;
}

void RoutineScheduler::ResumePhysicsStep() {
    Walk(WaitKind::PhysicsStep, WaitKind::PhysicsStep, [](const RoutineState&) { return true; });
}

void RoutineScheduler::ResumeFrame() {
    const RoutineFrameTime& t = _frame;
    Walk(WaitKind::None, WaitKind::None, [&t](const RoutineState& s) {
        switch (s.kind) {
            case WaitKind::Frames:
                return t.frameCount >= s.resumeFrame;
            case WaitKind::Seconds:
                // The frame test keeps a zero-length wait from ending in the frame it began. The
                // slack absorbs rounding: a time of 0.2499999 meets a deadline of 0.25.
                return t.frameCount > s.suspendFrame && t.time + kTimeSlack >= s.deadline;
            case WaitKind::RealSeconds:
                return t.frameCount > s.suspendFrame && t.unscaledTime + kTimeSlack >= s.deadline;
            case WaitKind::Until:
                return s.predicate();
            case WaitKind::While:
                return !s.predicate();
            default:
                // Physics-step and end-of-frame waits also come through here and are left for
                // their own walks.
                return false;
        }
    });
}

void RoutineScheduler::ResumeEndOfFrame() {
    Walk(WaitKind::EndOfFrame, WaitKind::EndOfFrame, [](const RoutineState&) { return true; });
}

void RoutineScheduler::Compact() {
    // Erasing would shift the entries under a walk that is still running further up the stack.
    if (_walkDepth > 0) return;
    std::erase_if(_routines, [](const std::shared_ptr<RoutineState>& s) { return s->finished; });
}

std::size_t RoutineScheduler::LiveCount() const {
    return static_cast<std::size_t>(
            std::count_if(_routines.begin(), _routines.end(), [](const auto& s) { return !s->finished; }));
}

}  // namespace engine
