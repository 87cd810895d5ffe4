#pragma once
#include "engine/routine/Routine.h"

#include <functional>
#include <future>

namespace Services {

/// Moves work from any thread onto the engine's main thread. Queuing is thread-safe and lock-free.
class IThreadingService {
public:
    virtual ~IThreadingService() = default;
    /// Runs the action on the main thread: at its dequeue when delay <= 0, else `delay` real seconds after it.
    virtual void ExecuteOnMainThread(std::function<void()> action, float delay = 0.0f) = 0;
    /// Starts the routine on the dispatcher when it is dequeued.
    virtual void ExecuteOnMainThread(std::function<engine::Routine()> routine) = 0;
    /// Queues the action; the future completes with true once it ran, or with its exception.
    virtual std::future<bool> ExecuteOnMainThreadAsync(std::function<void()> action, float delay = 0.0f) = 0;
};

}  // namespace Services
