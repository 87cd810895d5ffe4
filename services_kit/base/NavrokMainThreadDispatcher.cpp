/*
 * Carries work from any thread to the frame update. Posts are appended to a locked queue; the
 * drain swaps that queue with its own emptied batch and runs the entries without the lock, looping
 * until it finds the queue empty. Delayed actions and routines pass through the same queue as
 * entries that start a coroutine, so a delay counts from the dequeue.
 */
#include "services_kit/base/NavrokMainThreadDispatcher.h"

#include "engine/routine/Wait.h"

#include <memory>

namespace Services {

void MainThreadHandle::ExecuteOnMainThread(std::function<void()> action, float delay) {
    std::lock_guard guard(_mutex);
    // The handle's mutex stays held during the forward, so Detach waits for a post in progress and
    // the target cannot be destroyed in the middle of it.
    if (_target) _target->ExecuteOnMainThread(std::move(action), delay);
}
void MainThreadHandle::ExecuteOnMainThread(std::function<engine::Routine()> routine) {
    std::lock_guard guard(_mutex);
    if (_target) _target->ExecuteOnMainThread(std::move(routine));
}
std::future<bool> MainThreadHandle::ExecuteOnMainThreadAsync(std::function<void()> action, float delay) {
    std::lock_guard guard(_mutex);
    if (_target) return _target->ExecuteOnMainThreadAsync(std::move(action), delay);
    // After Detach the future is ready at once with false, so a waiter neither blocks nor meets a
    // broken promise.
    std::promise<bool> dropped;
    dropped.set_value(false);
    return dropped.get_future();
}
void MainThreadHandle::Detach() {
    std::lock_guard guard(_mutex);
    _target = nullptr;
}

void NavrokMainThreadDispatcher::OnCreated() { engine::Object::DontDestroyOnLoad(GetGameObject()); }

void NavrokMainThreadDispatcher::Push(std::function<void()> action) {
    {
        std::lock_guard guard(_queueMutex);
        _queued.push_back(std::move(action));
    }
    _queuedCount.fetch_add(1, std::memory_order_relaxed);
}

void NavrokMainThreadDispatcher::Drain() {
    for (;;) {
        // What a failure left of the last batch runs first, so every producer's actions keep their order.
        while (_nextToRun < _running.size()) {
            // Taken out and stepped past before it runs, so a throwing entry is not repeated. If
            // the second of three entries throws, _nextToRun is already 2 and the next drain
            // starts with the third.
            auto run = std::move(_running[_nextToRun]);
            ++_nextToRun;
            _queuedCount.fetch_sub(1, std::memory_order_relaxed);
            run();  // a failure ends this frame's drain on purpose
        }
        _running.clear();  // keeps its storage, as the queue keeps its own: the swap trades them
        _nextToRun = 0;
        std::lock_guard guard(_queueMutex);
        if (_queued.empty()) return;
        _running.swap(_queued);
    }
}

engine::Routine NavrokMainThreadDispatcher::ActionWrapper(std::function<void()> action, float delay) {
    if (delay > 0) co_await engine::Wait::RealSeconds(delay);
    action();
    co_await engine::Wait::NextFrame();
}

void NavrokMainThreadDispatcher::ExecuteOnMainThread(std::function<void()> action, float delay) {
    if (!action) return;
    if (delay <= 0) {
        // Same effect as starting the wrapper at dequeue: the action runs in the dequeuing frame.
        Push(std::move(action));
        return;
    }
    ExecuteOnMainThread(std::function<engine::Routine()>(
            [action = std::move(action), delay]() mutable { return ActionWrapper(std::move(action), delay); }));
}

void NavrokMainThreadDispatcher::ExecuteOnMainThread(std::function<engine::Routine()> routine) {
    if (!routine) return;
    Push([this, routine = std::move(routine)] { StartCoroutine(routine()); });
}

std::future<bool> NavrokMainThreadDispatcher::ExecuteOnMainThreadAsync(std::function<void()> action, float delay) {
    // Shared because std::function needs a copyable callable and std::promise can only be moved.
    auto promise = std::make_shared<std::promise<bool>>();
    auto future = promise->get_future();
    auto wrapped = [action = std::move(action), promise]() {
        try {
            // The wrapper itself is never empty, so a null action is still queued and its future
            // completes with true.
            if (action) action();
            promise->set_value(true);
        } catch (...) {
            promise->set_exception(std::current_exception());  // faults the task, nothing is logged
        }
    };
    ExecuteOnMainThread(std::function<void()>(std::move(wrapped)), delay);
    return future;
}

}  // namespace Services
