/*
 * Answers from one shared TimeState, which the code here changes only through the setters for step
 * length, scale and largest delta. The delta and the current time switch to fixed-step values
 * while inPhysicsStep is set; the unscaled values and the time since level load do not. Real time
 * and UTC read the clock at each call, and the frame rate is passed on to Application.
 */
#include "engine/core/Time.h"

#include "engine/platform/Application.h"

#include "engine/core/IClock.h"
#include "engine/core/detail/TimeState.h"
#include "engine/io/Log.h"

namespace engine {

namespace detail {
TimeState& TimeState::Get() {
    // Made at the first call, so code running during static initialization can use it too.
    static TimeState state;
    return state;
}
}  // namespace detail

using detail::TimeState;

float Time::DeltaTime() {
    const TimeState& t = TimeState::Get();
    return t.inPhysicsStep ? t.fixedDeltaTime : static_cast<float>(t.deltaTime);
}

float Time::Now() { return static_cast<float>(NowAsDouble()); }

double Time::NowAsDouble() {
    const TimeState& t = TimeState::Get();
    return t.inPhysicsStep ? t.fixedTime : t.time;
}

float Time::UnscaledDeltaTime() { return static_cast<float>(TimeState::Get().unscaledDeltaTime); }

float Time::UnscaledTime() { return static_cast<float>(TimeState::Get().unscaledTime); }

float Time::RealtimeSinceStartup() {
    const TimeState& t = TimeState::Get();
    // Subtracts in double before narrowing, so a large clock reading does not cost the result its
    // fractions.
    return t.clock ? static_cast<float>(t.clock->MonotonicSeconds() - t.clockStart) : 0.0f;
}

float Time::FixedDeltaTime() { return TimeState::Get().fixedDeltaTime; }

void Time::SetFixedDeltaTime(float seconds) {
    // The negated test also refuses NaN, for which the comparison is false.
    if (!(seconds > 0.0f)) {
        Log::Warning("Time::SetFixedDeltaTime: the step must be positive; keeping the current one");
        return;
    }
    TimeState::Get().fixedDeltaTime = seconds;
}

float Time::TimeScale() { return TimeState::Get().timeScale; }

void Time::SetTimeScale(float scale) {
    // Zero passes and stops scaled time; NaN is refused like a negative.
    if (!(scale >= 0.0f)) {
        Log::Warning("Time::SetTimeScale: the scale must be zero or positive; keeping the current one");
        return;
    }
    TimeState::Get().timeScale = scale;
}

float Time::MaximumDeltaTime() { return TimeState::Get().maximumDeltaTime; }

void Time::SetMaximumDeltaTime(float seconds) {
    // Zero, negatives and NaN are dropped without a warning, unlike in the two setters above.
    if (seconds > 0.0f) TimeState::Get().maximumDeltaTime = seconds;
}

std::int64_t Time::FrameCount() { return TimeState::Get().frameCount; }

float Time::TimeSinceLevelLoad() {
    const TimeState& t = TimeState::Get();
    return static_cast<float>(t.time - t.levelLoadTime);
}

std::chrono::system_clock::time_point Time::UtcNow() {
    const TimeState& t = TimeState::Get();
    return t.clock ? t.clock->UtcNow() : std::chrono::system_clock::now();
}

// The application owns the frame-rate setting; Time only forwards, so the two can never disagree.
int Time::TargetFrameRate() { return Application::TargetFrameRate(); }

void Time::SetTargetFrameRate(int framesPerSecond) { Application::SetTargetFrameRate(framesPerSecond); }

}  // namespace engine
