#pragma once

#include <cstdint>
#include <functional>

#include "engine/routine/Routine.h"
#include "engine/routine/Wait.h"

namespace engine {
class MonoBehaviour;
}

namespace engine::detail {

/// Run state of one started routine and of the children it awaits.
struct RoutineState {
    Routine::Handle root;  ///< top-level frame, owned here
    Routine::Handle leaf;  ///< innermost frame currently suspended
    MonoBehaviour* host = nullptr;
    WaitKind kind = WaitKind::None;
    std::int64_t resumeFrame = 0;     ///< Frames: first frame count at which to resume
    std::int64_t suspendFrame = 0;    ///< frame count when it suspended
    double deadline = 0.0;            ///< Seconds / RealSeconds: time to reach
    std::uint64_t suspendSerial = 0;  ///< walk serial when it suspended; a walk never resumes what suspended inside it
    std::function<bool()> predicate;
    bool running = false;        ///< inside resume()
    bool stopRequested = false;  ///< stopped while running: destroy once it suspends
    bool finished = false;       ///< ended, stopped or failed; frame destroyed
};

}  // namespace engine::detail
