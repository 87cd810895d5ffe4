/*
 * Wraps a list of points in a CatmullRomPath and hands it to the matching TweenPath function,
 * which builds the tween and moves the target. Both functions use the same path settings, so they
 * follow the same curve and differ in how they end.
 */
#include "core/utils/TweenCatmullRomPath.h"

#include "core/utils/CatmullRomPath.h"

namespace Game::Utils {

engine::Tween TweenCatmullRomPath::PositionAlongPath(engine::Transform* target,
                                                     std::vector<engine::Vector3>& pathPoints, float duration,
                                                     TweenPath::Easing easing, int cycles, engine::CycleMode cycleMode,
                                                     float startDelay, float endDelay, bool useUnscaledTime) {
    // The border points are added to the caller's list itself: three points become five, and a
    // second call with that list starts from the five. This happens even for a null target, which
    // TweenPath turns away only afterwards.
    auto path = std::make_shared<CatmullRomPath>(pathPoints, true, 10, false);
    return TweenPath::PositionAlongPath(target, path, duration, std::move(easing), cycles, cycleMode, startDelay,
                                        endDelay, useUnscaledTime);
}

engine::Tween TweenCatmullRomPath::PositionAlongPathToTransform(engine::Transform* target,
                                                                std::vector<engine::Vector3>& pathPoints,
                                                                engine::Transform* toTransform, float duration,
                                                                TweenPath::Easing easing, int cycles,
                                                                engine::CycleMode cycleMode, float startDelay,
                                                                float endDelay, bool useUnscaledTime) {
    auto path = std::make_shared<CatmullRomPath>(pathPoints, true, 10, false);
    // At progress 1 the blend is wholly toTransform's position, so the gap the open curve leaves
    // before its last point does not show.
    return TweenPath::PositionAlongPathToTransform(target, path, toTransform, duration, std::move(easing), cycles,
                                                   cycleMode, startDelay, endDelay, useUnscaledTime);
}

}  // namespace Game::Utils
