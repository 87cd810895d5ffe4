#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/routine/Coroutine.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Wait.h"

namespace engine {

class MonoBehaviour;
namespace detail {
struct RoutineState;
}

/// Frame timing the routines' waits are measured against; the frame loop hands it in each frame.
struct RoutineFrameTime {
    std::int64_t frameCount = 0;
    double time = 0.0;          ///< scaled game time, seconds
    double unscaledTime = 0.0;  ///< seconds
};

/// Runs the routines of one engine. Resume walks happen at fixed points of the frame; a walk only resumes
/// routines that suspended before it began, and routines started during a walk wait for the next one.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// The scheduler of the current engine, or nullptr.
    static RoutineScheduler* Current() { return _current; }

    /// Runs routine on host up to its first wait; returns its handle (ended already if it never waited).
    Coroutine Start(MonoBehaviour* host, Routine routine);
    /// Stops one routine; its frame is destroyed now, or right after it suspends when it is the one running.
    void Stop(detail::RoutineState* state);
    /// Stops routine when host is the one running it.
    void Stop(const MonoBehaviour* host, const Coroutine& routine);
    /// Stops every routine hosted on host.
    void StopAll(MonoBehaviour* host);
    /// Stops everything (teardown).
    void StopEverything();

    /// Sets the frame timing that waits started from now on, and the next resume walks, are measured against.
    void SetFrameTime(const RoutineFrameTime& frame) { _frame = frame; }
    const RoutineFrameTime& FrameTime() const { return _frame; }

    /// Resumes routines waiting for a physics step.
    void ResumePhysicsStep();
    /// Resumes routines waiting for frames, time or predicates.
    void ResumeFrame();
    /// Resumes routines waiting for the end of the frame.
    void ResumeEndOfFrame();
    /// Drops ended routines from the walk list (never during a walk).
    void Compact();

    /// Serial of the walk in progress or the last one.
    std::uint64_t Serial() const { return _serial; }
    /// Routines started and not yet ended.
    std::size_t LiveCount() const;

private:
    template <class Ready>
    void Walk(WaitKind a, WaitKind b, Ready ready);
    void Resume(detail::RoutineState& state);
    void Finish(detail::RoutineState& state);

    inline static RoutineScheduler* _current = nullptr;
    std::vector<std::shared_ptr<detail::RoutineState>> _routines;
    RoutineFrameTime _frame;
    std::uint64_t _serial = 1;
    int _walkDepth = 0;
};

}  // namespace engine
