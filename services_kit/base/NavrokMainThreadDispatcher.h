#pragma once
#include "services_kit/base/IThreadingService.h"

#include "engine/core/MonoBehaviour.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Services {

/// A handle of the dispatcher that other threads may keep: once the dispatcher is gone, work posted to it
/// is dropped instead of reaching a destroyed object.
class MainThreadHandle final : public IThreadingService {
public:
    explicit MainThreadHandle(IThreadingService* target) : _target(target) {}
    void ExecuteOnMainThread(std::function<void()> action, float delay = 0.0f) override;
    void ExecuteOnMainThread(std::function<engine::Routine()> routine) override;
    std::future<bool> ExecuteOnMainThreadAsync(std::function<void()> action, float delay = 0.0f) override;
    /// Drops every later post (the dispatcher is being destroyed).
    void Detach();

private:
    std::mutex _mutex;
    IThreadingService* _target;
};

/// The kit's one bridge to the main thread: any thread queues, the frame update drains the queue.
/// Work queued while the drain runs (by running actions or other threads) runs in the same frame.
/// A failing action ends this frame's drain; the engine logs it and the rest run next frame.
/// Queuing takes a lock only for one append; the drain takes it once a batch, to take the whole batch, and runs the
/// actions outside it. So a producer thread that the system stops mid-queue delays the drain by at most its own
/// append (the lock sleeps, it never spins), and the producers of one batch cost the main thread one lock.
class NavrokMainThreadDispatcher final : public engine::MonoBehaviour, public IThreadingService {
public:
    /// Name of the dispatcher's scene object.
    static constexpr const char* ObjectName = "Navrok-MainThreadDispatcher";

    void ExecuteOnMainThread(std::function<void()> action, float delay = 0.0f) override;
    void ExecuteOnMainThread(std::function<engine::Routine()> routine) override;
    std::future<bool> ExecuteOnMainThreadAsync(std::function<void()> action, float delay = 0.0f) override;

    /// Same as ExecuteOnMainThread(action, delay).
    void Enqueue(std::function<void()> action, float delay = 0.0f) { ExecuteOnMainThread(std::move(action), delay); }
    /// Same as ExecuteOnMainThread(routine).
    void Enqueue(std::function<engine::Routine()> routine) { ExecuteOnMainThread(std::move(routine)); }
    /// Runs every queued entry, including those queued meanwhile; the frame update calls it.
    void Drain();
    /// Entries waiting (approximate while other threads queue).
    size_t QueuedCount() const { return _queuedCount.load(std::memory_order_relaxed); }

    void OnCreated() override;
    void OnDestroyed() override { _handle->Detach(); }
    void OnFrame() override { Drain(); }
    /// A handle that outlives the dispatcher safely (for SDK threads and objects that may outlive the scene).
    std::shared_ptr<IThreadingService> Handle() const { return _handle; }

private:
    /// Runs the action now (delay <= 0) or after `delay` real seconds, then yields one more frame.
    static engine::Routine ActionWrapper(std::function<void()> action, float delay);

    void Push(std::function<void()> action);

    std::mutex _queueMutex;
    std::vector<std::function<void()>> _queued;   ///< guarded by _queueMutex, in queuing order
    std::vector<std::function<void()>> _running;  ///< main thread: the batch being drained
    std::size_t _nextToRun = 0;                   ///< main thread: the first entry of _running not yet run
    std::atomic<std::size_t> _queuedCount{0};
    std::shared_ptr<MainThreadHandle> _handle = std::make_shared<MainThreadHandle>(this);
};

}  // namespace Services
