#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

/// Frame timing of the current engine, sampled once per frame. Without an engine the values are the defaults.
/// Inside OnPhysicsStep, DeltaTime() is the fixed step and Now() the physics time.
class Time {
public:
    /// Scaled seconds of this frame (clamped to MaximumDeltaTime before scaling).
    static float DeltaTime();
    /// Scaled game time since the engine started, seconds.
    static float Now();
    /// Now() in double precision.
    static double NowAsDouble();
    /// Unscaled seconds of this frame.
    static float UnscaledDeltaTime();
    /// Unscaled time since start, seconds.
    static float UnscaledTime();
    /// Real seconds since the engine started, read from its clock (not sampled per frame).
    static float RealtimeSinceStartup();
    /// Physics step length in seconds (0.02 by default).
    static float FixedDeltaTime();
    /// Sets the physics step length; values <= 0 are ignored with a warning.
    static void SetFixedDeltaTime(float seconds);
    /// Speed of game time (1 normal; the game pauses with 0.001).
    static float TimeScale();
    /// Sets the speed of game time; negative values are ignored with a warning.
    static void SetTimeScale(float scale);
    /// Longest frame delta the game sees, seconds (1/3 by default).
    static float MaximumDeltaTime();
    /// Sets the longest frame delta.
    static void SetMaximumDeltaTime(float seconds);
    /// Frames started so far (1 during the first frame).
    static std::int64_t FrameCount();
    /// Scaled seconds since the last scene load.
    static float TimeSinceLevelLoad();
    /// UTC now from the engine's clock (the system clock without an engine).
    static std::chrono::system_clock::time_point UtcNow();
    /// Wanted frames per second for the app's loop; -1 means as fast as possible.
    static int TargetFrameRate();
    /// Sets the wanted frame rate.
    static void SetTargetFrameRate(int framesPerSecond);
};

}  // namespace engine
