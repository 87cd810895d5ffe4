#pragma once

#include <functional>

#include "engine/core/MonoBehaviour.h"
#include "engine/routine/Coroutine.h"

/// Delayed actions run by a routine on a host component, and a stop that tolerates empty handles. Every scheduling
/// call starts its routine only when the host is active and enabled (enabled, and its object active in the
/// hierarchy); otherwise it schedules nothing and returns an empty handle. The routine, and so the action, ends
/// with the host's deactivation or destruction. A null host is an argument error naming "host".
class CoroutineUtils {
public:
    using Action = std::function<void()>;

    /// Runs action in the next frame, after OnFrame.
    static engine::Coroutine InvokeNextFrame(engine::MonoBehaviour* host, Action action);
    /// Runs action at the end of the current frame, after rendering.
    static engine::Coroutine InvokeAtEndOfFrame(engine::MonoBehaviour* host, Action action);
    /// Runs action after delay seconds of scaled time (next frame at the earliest).
    static engine::Coroutine InvokeDelayed(engine::MonoBehaviour* host, float delay, Action action);
    /// Runs action after delay seconds of real time (next frame at the earliest).
    static engine::Coroutine InvokeDelayedUnscaled(engine::MonoBehaviour* host, float delay, Action action);
    /// Runs action after the next physics step.
    static engine::Coroutine InvokeOnNextPhysicsStep(engine::MonoBehaviour* host, Action action);
    /// Runs action after skipFrames end-of-frame points: 0 or less runs it inside this call, 1 at the end of this
    /// frame, 2 at the end of the next one.
    static engine::Coroutine InvokeAfterFrames(engine::MonoBehaviour* host, int skipFrames, Action action);
    /// Stops routine on host; an empty handle does nothing. A null or destroyed host throws std::invalid_argument.
    static void StopCoroutineSafe(engine::MonoBehaviour* host, const engine::Coroutine& routine);
};

namespace Quendal::Utils {
using ::CoroutineUtils;
}
