#pragma once

#include <cstdint>

namespace engine {
class IClock;
}

namespace engine::detail {

/// Frame timing shared by Time, the frame loop and the routines. Reset when an engine starts.
struct TimeState {
    double time = 0.0;               ///< scaled game time, seconds
    double unscaledTime = 0.0;       ///< seconds
    double fixedTime = 0.0;          ///< physics time, seconds
    double deltaTime = 0.0;          ///< scaled, seconds
    double unscaledDeltaTime = 0.0;  ///< seconds
    double levelLoadTime = 0.0;      ///< time of the last scene load, seconds
    double clockStart = 0.0;         ///< clock reading at engine start, seconds
    double lastClock = 0.0;          ///< clock reading at the previous frame, seconds
    float fixedDeltaTime = 0.02f;    ///< seconds
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;  ///< seconds
    std::int64_t frameCount = 0;
    bool inPhysicsStep = false;
    const IClock* clock = nullptr;

    /// The process-wide state.
    static TimeState& Get();
};

/// Slack for comparing accumulated float time steps, seconds.
inline constexpr double kTimeSlack = 1e-6;

}  // namespace engine::detail
