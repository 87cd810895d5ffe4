#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "core/utils/IPath.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

namespace Game::Utils {

/// Tweens that move something along an IPath. Each is a custom tween of a progress from 0 to 1 on
/// its target (linked to it when the target is an engine object); the path is shared with the tween.
class TweenPath {
public:
    using PathPtr = std::shared_ptr<const IPath>;
    /// The ease of a path tween: a named ease, or a curve when `curve` is set.
    struct Easing {
        engine::Ease ease = engine::Ease::Default;
        engine::EaseCurve curve;
        Easing(engine::Ease e = engine::Ease::Default) : ease(e) {}                       // NOLINT: implicit by design
        Easing(engine::EaseCurve c) : ease(engine::Ease::Custom), curve(std::move(c)) {}  // NOLINT
    };

    /// Calls onValueChange(target, path.Lerp(progress), progress) on every update.
    template <class T>
    static engine::Tween Path(T* target, PathPtr path, float duration,
                              std::function<void(T*, engine::Vector3, float)> onValueChange, Easing easing = {},
                              int cycles = 1, engine::CycleMode cycleMode = engine::CycleMode::Restart,
                              float startDelay = 0.0f, float endDelay = 0.0f, bool useUnscaledTime = false);
    /// As Path, but the point handed on is blended from the path toward toTransform's current world
    /// position by the progress (held to [0, 1]): it leaves along the curve and ends on the target.
    template <class T>
    static engine::Tween PathToTransform(T* target, PathPtr path, engine::Transform* toTransform, float duration,
                                         std::function<void(T*, engine::Vector3, float)> onValueChange,
                                         Easing easing = {}, int cycles = 1,
                                         engine::CycleMode cycleMode = engine::CycleMode::Restart,
                                         float startDelay = 0.0f, float endDelay = 0.0f, bool useUnscaledTime = false);
    /// Path that sets target's world position to the path point.
    static engine::Tween PositionAlongPath(engine::Transform* target, PathPtr path, float duration, Easing easing = {},
                                           int cycles = 1, engine::CycleMode cycleMode = engine::CycleMode::Restart,
                                           float startDelay = 0.0f, float endDelay = 0.0f,
                                           bool useUnscaledTime = false);
    /// PathToTransform that sets target's world position to the blended point.
    static engine::Tween PositionAlongPathToTransform(engine::Transform* target, PathPtr path,
                                                      engine::Transform* toTransform, float duration,
                                                      Easing easing = {}, int cycles = 1,
                                                      engine::CycleMode cycleMode = engine::CycleMode::Restart,
                                                      float startDelay = 0.0f, float endDelay = 0.0f,
                                                      bool useUnscaledTime = false);

private:
    struct Timing {
        float duration;
        Easing easing;
        int cycles;
        engine::CycleMode cycleMode;
        float startDelay;
        float endDelay;
        bool useUnscaledTime;
    };
    // Builds the 0-to-1 tween; link is the target when it is an engine object.
    static engine::Tween Custom(engine::Object* link, const Timing& timing, std::function<void(float)> onProgress);
    // Blend of point toward toTransform's position by progress held to [0, 1].
    static engine::Vector3 TowardTransform(engine::Vector3 point, const engine::Ref<engine::Transform>& to,
                                           float progress);

    template <class T>
    static auto Holder(T* target) {
        if constexpr (std::is_base_of_v<engine::Object, T>)
            return engine::Ref<T>(target);
        else
            return target;
    }
    template <class T>
    static engine::Object* LinkOf(T* target) {
        if constexpr (std::is_base_of_v<engine::Object, T>)
            return target;
        else
            return nullptr;
    }
    template <class H>
    static auto Get(const H& holder) {
        if constexpr (std::is_pointer_v<H>)
            return holder;
        else
            return holder.Get();
    }
};

template <class T>
engine::Tween TweenPath::Path(T* target, PathPtr path, float duration,
                              std::function<void(T*, engine::Vector3, float)> onValueChange, Easing easing, int cycles,
                              engine::CycleMode cycleMode, float startDelay, float endDelay, bool useUnscaledTime) {
    if (!path) return {};
    auto holder = Holder(target);
    return Custom(LinkOf(target),
                  Timing{duration, std::move(easing), cycles, cycleMode, startDelay, endDelay, useUnscaledTime},
                  [holder, path, fn = std::move(onValueChange)](float p) {
                      T* t = Get(holder);
                      if (fn && (t != nullptr || !std::is_base_of_v<engine::Object, T>)) fn(t, path->Lerp(p), p);
                  });
}

template <class T>
engine::Tween TweenPath::PathToTransform(T* target, PathPtr path, engine::Transform* toTransform, float duration,
                                         std::function<void(T*, engine::Vector3, float)> onValueChange, Easing easing,
                                         int cycles, engine::CycleMode cycleMode, float startDelay, float endDelay,
                                         bool useUnscaledTime) {
    if (!path) return {};
    auto holder = Holder(target);
    engine::Ref<engine::Transform> to(toTransform);
    return Custom(LinkOf(target),
                  Timing{duration, std::move(easing), cycles, cycleMode, startDelay, endDelay, useUnscaledTime},
                  [holder, path, to, fn = std::move(onValueChange)](float p) {
                      T* t = Get(holder);
                      if (fn && (t != nullptr || !std::is_base_of_v<engine::Object, T>))
                          fn(t, TowardTransform(path->Lerp(p), to, p), p);
                  });
}

}  // namespace Game::Utils
