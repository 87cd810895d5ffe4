#pragma once

#include <cstdint>
#include <functional>

#include "engine/routine/Routine.h"

namespace engine {

namespace detail {

/// What a suspended routine waits for.
enum class WaitKind : std::uint8_t { None, Frames, EndOfFrame, PhysicsStep, Seconds, RealSeconds, Until, While };

/// The awaitable behind every Wait kind.
struct WaitAwaiter {
    WaitKind kind = WaitKind::Frames;
    int frames = 1;
    double seconds = 0.0;
    std::function<bool()> predicate;

    bool await_ready() const;
    void await_suspend(Routine::Handle awaiting);
    void await_resume() const noexcept {}
};

}  // namespace detail

/// Things a Routine can `co_await`. Frame waits resume after OnFrame; time is sampled once per frame.
namespace Wait {

/// Resumes in the next frame, after OnFrame.
inline detail::WaitAwaiter NextFrame() { return {detail::WaitKind::Frames, 1, 0.0, {}}; }
/// Resumes count frames later (0 or less continues at once).
inline detail::WaitAwaiter Frames(int count) { return {detail::WaitKind::Frames, count, 0.0, {}}; }
/// Resumes at the end of this frame (after rendering), or of the next one when awaited after that point.
inline detail::WaitAwaiter EndOfFrame() { return {detail::WaitKind::EndOfFrame, 0, 0.0, {}}; }
/// Resumes after the next physics step (after its trigger and collision calls).
inline detail::WaitAwaiter PhysicsStep() { return {detail::WaitKind::PhysicsStep, 0, 0.0, {}}; }
/// Resumes in the first later frame where `seconds` of scaled game time have passed.
inline detail::WaitAwaiter Seconds(float seconds) { return {detail::WaitKind::Seconds, 0, seconds, {}}; }
/// Resumes in the first later frame where `seconds` of unscaled time have passed.
inline detail::WaitAwaiter RealSeconds(float seconds) { return {detail::WaitKind::RealSeconds, 0, seconds, {}}; }
/// Continues at once when predicate is true, else checks it once a frame and resumes when it is.
inline detail::WaitAwaiter Until(std::function<bool()> predicate) {
    return {detail::WaitKind::Until, 0, 0.0, std::move(predicate)};
}
/// Continues at once when predicate is false, else checks it once a frame and resumes when it turns false.
inline detail::WaitAwaiter While(std::function<bool()> predicate) {
    return {detail::WaitKind::While, 0, 0.0, std::move(predicate)};
}

}  // namespace Wait

}  // namespace engine
