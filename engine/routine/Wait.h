#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/routine/Routine.h"

namespace engine {

/// What a suspended routine waits for.
enum class WaitKind : std::uint8_t { None, Frames, EndOfFrame, PhysicsStep, Seconds, RealSeconds, Until, While };

/// The awaitable behind every Wait kind; functions that take "any wait" take one of these.
struct WaitAwaiter {
    WaitKind kind = WaitKind::Frames;
    int frames = 1;
    double seconds = 0.0;
    std::function<bool()> predicate;

    bool await_ready() const;
    void await_suspend(Routine::Handle awaiting);
    void await_resume() const noexcept {}
};

namespace detail {
template <class Predicate>
constexpr void RequireTriviallyDestructible() {
    static_assert(std::is_trivially_destructible_v<std::decay_t<Predicate>>,
                  "a wait predicate must be trivially destructible: capture by reference or pointer "
                  "(GCC 12 destroys non-trivial temporaries of a co_await expression twice)");
}
}  // namespace detail

/// Things a Routine can `co_await`. Frame waits resume after OnFrame; time is sampled once per frame.
namespace Wait {

/// Resumes in the next frame, after OnFrame.
inline WaitAwaiter NextFrame() { return {WaitKind::Frames, 1, 0.0, {}}; }
/// Resumes count frames later (0 or less continues at once).
inline WaitAwaiter Frames(int count) { return {WaitKind::Frames, count, 0.0, {}}; }
/// Resumes at the end of this frame (after rendering), or of the next one when awaited after that point.
inline WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0, 0.0, {}}; }
/// Resumes after the next physics step (after its trigger and collision calls).
inline WaitAwaiter PhysicsStep() { return {WaitKind::PhysicsStep, 0, 0.0, {}}; }
/// Resumes in the first later frame where `seconds` of scaled game time have passed.
inline WaitAwaiter Seconds(float seconds) { return {WaitKind::Seconds, 0, seconds, {}}; }
/// Resumes in the first later frame where `seconds` of unscaled time have passed.
inline WaitAwaiter RealSeconds(float seconds) { return {WaitKind::RealSeconds, 0, seconds, {}}; }
/// Continues at once when predicate is true, else checks it once a frame and resumes when it is.
/// The predicate must be trivially destructible (capture by reference or pointer, e.g. `[this]`):
/// GCC 12 destroys a temporary with a non-trivial destructor inside a `co_await` expression twice.
template <class Predicate>
WaitAwaiter Until(Predicate&& predicate) {
    detail::RequireTriviallyDestructible<Predicate>();
    return {WaitKind::Until, 0, 0.0, std::function<bool()>(std::forward<Predicate>(predicate))};
}
/// Continues at once when predicate is false, else checks it once a frame and resumes when it turns false.
/// Same rule for the predicate as Until.
template <class Predicate>
WaitAwaiter While(Predicate&& predicate) {
    detail::RequireTriviallyDestructible<Predicate>();
    return {WaitKind::While, 0, 0.0, std::function<bool()>(std::forward<Predicate>(predicate))};
}

}  // namespace Wait

}  // namespace engine
