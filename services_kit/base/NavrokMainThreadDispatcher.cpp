#include "services_kit/base/NavrokMainThreadDispatcher.h"

#include "engine/routine/Wait.h"

#include <memory>

namespace Services {

void MainThreadHandle::ExecuteOnMainThread(std::function<void()> action, float delay) {
    std::lock_guard guard(_mutex);
    if (_target) _target->ExecuteOnMainThread(std::move(action), delay);
}
void MainThreadHandle::ExecuteOnMainThread(std::function<engine::Routine()> routine) {
    std::lock_guard guard(_mutex);
    if (_target) _target->ExecuteOnMainThread(std::move(routine));
}
std::future<bool> MainThreadHandle::ExecuteOnMainThreadAsync(std::function<void()> action, float delay) {
    std::lock_guard guard(_mutex);
    if (_target) return _target->ExecuteOnMainThreadAsync(std::move(action), delay);
    std::promise<bool> dropped;
    dropped.set_value(false);
    return dropped.get_future();
}
void MainThreadHandle::Detach() {
    std::lock_guard guard(_mutex);
    _target = nullptr;
}

void NavrokMainThreadDispatcher::OnCreated() { engine::Object::DontDestroyOnLoad(GetGameObject()); }

void NavrokMainThreadDispatcher::Drain() {
    std::function<void()> action;
    while (_executionQueue.try_pop(action)) {
        auto run = std::move(action);
        action = nullptr;
        run();  // a failure ends this frame's drain on purpose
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
        _executionQueue.push(std::move(action));
        return;
    }
    ExecuteOnMainThread(std::function<engine::Routine()>(
            [action = std::move(action), delay]() mutable { return ActionWrapper(std::move(action), delay); }));
}

void NavrokMainThreadDispatcher::ExecuteOnMainThread(std::function<engine::Routine()> routine) {
    if (!routine) return;
    _executionQueue.push([this, routine = std::move(routine)] { StartCoroutine(routine()); });
}

std::future<bool> NavrokMainThreadDispatcher::ExecuteOnMainThreadAsync(std::function<void()> action, float delay) {
    auto promise = std::make_shared<std::promise<bool>>();
    auto future = promise->get_future();
    auto wrapped = [action = std::move(action), promise]() {
        try {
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
