#pragma once

#include <vector>

#include "core/utils/TweenPath.h"

namespace Game::Utils {

/// Path tweens through a list of points on a CatmullRomPath (border points added, 10 segments per
/// curve, open). The caller's list gains the two border points.
class TweenCatmullRomPath {
public:
    /// Moves target's world position along the curve through pathPoints.
    static engine::Tween PositionAlongPath(engine::Transform* target, std::vector<engine::Vector3>& pathPoints,
                                           float duration, TweenPath::Easing easing = {}, int cycles = 1,
                                           engine::CycleMode cycleMode = engine::CycleMode::Restart,
                                           float startDelay = 0.0f, float endDelay = 0.0f,
                                           bool useUnscaledTime = false);
    /// As PositionAlongPath, ending exactly on toTransform's position even while it moves.
    static engine::Tween PositionAlongPathToTransform(engine::Transform* target,
                                                      std::vector<engine::Vector3>& pathPoints,
                                                      engine::Transform* toTransform, float duration,
                                                      TweenPath::Easing easing = {}, int cycles = 1,
                                                      engine::CycleMode cycleMode = engine::CycleMode::Restart,
                                                      float startDelay = 0.0f, float endDelay = 0.0f,
                                                      bool useUnscaledTime = false);
    /// PositionAlongPath over a copy of pathPoints (for lists the caller does not keep).
    static engine::Tween PositionAlongPath(engine::Transform* target, const std::vector<engine::Vector3>& pathPoints,
                                           float duration, TweenPath::Easing easing = {}, int cycles = 1,
                                           engine::CycleMode cycleMode = engine::CycleMode::Restart,
                                           float startDelay = 0.0f, float endDelay = 0.0f,
                                           bool useUnscaledTime = false) {
        std::vector<engine::Vector3> copy = pathPoints;
        return PositionAlongPath(target, copy, duration, std::move(easing), cycles, cycleMode, startDelay, endDelay,
                                 useUnscaledTime);
    }
};

}  // namespace Game::Utils
