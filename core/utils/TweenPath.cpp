/*
 * Holds the non-template half of the path tweens. The header's templates wrap the target and path
 * in a progress callback, and Custom turns that into an engine tween with its ease, cycles, delays
 * and link. The position functions are those templates with a callback that sets a transform's
 * world position.
 */
#include "core/utils/TweenPath.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace Game::Utils {

using engine::Transform;
using engine::Vector3;

engine::Tween TweenPath::Custom(engine::Object* link, const Timing& timing, std::function<void(float)> onProgress) {
    engine::Tween t = engine::Tween::Create(timing.duration, std::move(onProgress));
    // The curve is filled only for Custom; a named ease leaves it empty and goes by its id.
    if (timing.easing.ease == engine::Ease::Custom)
        t.SetEase(timing.easing.curve);
    else
        t.SetEase(timing.easing.ease);
    t.SetCycles(timing.cycles, timing.cycleMode)
            .SetDelay(timing.startDelay)
            .SetEndDelay(timing.endDelay)
            .SetUnscaledTime(timing.useUnscaledTime);
    // A target that is no engine object has no link and is held as a plain pointer, so it must
    // outlive the tween.
    if (link != nullptr) t.SetLink(link);
    return t;
}

Vector3 TweenPath::TowardTransform(Vector3 point, const engine::Ref<Transform>& to, float progress) {
    const Transform* target = to.Get();
    // Runs on each update with the goal's current position: progress 0.25 lies a quarter of the
    // way from the path point to the goal. The clamp keeps an overshooting ease from passing the
    // goal, and once the goal is gone the path point is used alone.
    return target ? Vector3::Lerp(point, target->Position(), engine::Mathf::Clamp01(progress)) : point;
}

engine::Tween TweenPath::PositionAlongPath(Transform* target, PathPtr path, float duration, Easing easing, int cycles,
                                           engine::CycleMode cycleMode, float startDelay, float endDelay,
                                           bool useUnscaledTime) {
    // The template checks only the path, so a null target is stopped here.
    if (target == nullptr) return {};
    return Path<Transform>(
            target, std::move(path), duration, [](Transform* t, Vector3 p, float) { t->SetPosition(p); },
            std::move(easing), cycles, cycleMode, startDelay, endDelay, useUnscaledTime);
}

engine::Tween TweenPath::PositionAlongPathToTransform(Transform* target, PathPtr path, Transform* toTransform,
                                                      float duration, Easing easing, int cycles,
                                                      engine::CycleMode cycleMode, float startDelay, float endDelay,
                                                      bool useUnscaledTime) {
    // A null toTransform is let through: the mover then just follows the path.
    if (target == nullptr) return {};
    return PathToTransform<Transform>(
            target, std::move(path), toTransform, duration, [](Transform* t, Vector3 p, float) { t->SetPosition(p); },
            std::move(easing), cycles, cycleMode, startDelay, endDelay, useUnscaledTime);
}

}  // namespace Game::Utils
