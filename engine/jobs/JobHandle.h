#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <span>

namespace engine {

namespace detail {
struct JobState;
}

/// Handle to scheduled work. A default handle is already complete. Copies refer to the same work.
class JobHandle {
public:
    /// A completed handle (nothing to wait for).
    JobHandle() = default;

    /// True once the work and everything it depended on has finished.
    bool IsCompleted() const;
    /// Blocks until the work has finished; calling it again, or on a default handle, returns at once.
    void Complete();
    /// A handle that completes when all of handles have.
    static JobHandle CombineDependencies(std::span<const JobHandle> handles);
    /// Two-handle form of CombineDependencies.
    static JobHandle CombineDependencies(const JobHandle& a, const JobHandle& b);
    /// Three-handle form of CombineDependencies.
    static JobHandle CombineDependencies(const JobHandle& a, const JobHandle& b, const JobHandle& c);

    /// Runs then once this handle completes (at once, on this thread, if it already has), else on the completing thread.
    void OnCompleted(std::function<void()> then) const;

private:
    friend class JobSystem;
    explicit JobHandle(std::shared_ptr<detail::JobState> state) : _state(std::move(state)) {}
    std::shared_ptr<detail::JobState> _state;
};

}  // namespace engine
