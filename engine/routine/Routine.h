#pragma once

#include <coroutine>
#include <exception>
#include <utility>

#include "engine/core/SmallBlockPool.h"

namespace engine {

namespace detail {
struct RoutineState;
}

/// A coroutine run by the engine's frame loop: write `Routine Run();` and start it with
/// `StartCoroutine(Run())`. Inside, `co_await` one of the Wait kinds, another Routine (run as a child to its end),
/// or a Coroutine handle (waits until that routine ends). Owning and movable; destroying it destroys the frame.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        detail::RoutineState* state = nullptr;  ///< run state of the top-level routine this frame belongs to
        Handle continuation;                    ///< parent awaiting this one, if any
        std::exception_ptr exception;

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }
        /// Frames come from the small-block pool: routines started every few seconds allocate nothing.
        static void* operator new(std::size_t bytes) { return SmallBlockPool::Allocate(bytes); }
        static void operator delete(void* frame, std::size_t bytes) noexcept { SmallBlockPool::Free(frame, bytes); }
    };

    /// Empty routine (awaiting it does nothing).
    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    /// True while it holds a coroutine frame.
    bool Valid() const { return static_cast<bool>(_handle); }
    /// Gives up ownership of the frame.
    Handle Release() { return std::exchange(_handle, {}); }

    /// Awaiting a routine runs it at once as a child; the parent resumes when it ends. Its exception is rethrown.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    /// Starts the child in the parent's run state.
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    /// Rethrows the child's exception, if any.
    void await_resume() const;

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    void Reset() {
        if (_handle) _handle.destroy();
        _handle = {};
    }

    Handle _handle;
};

}  // namespace engine
