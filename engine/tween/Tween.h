#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/tween/Easing.h"

namespace engine {

class Object;
class TweenManager;

/// How a tween blends two values of type T at an eased position (beyond 0..1 extrapolates).
template <class T>
struct TweenLerp {
    static T Apply(const T& from, const T& to, float position) { return from + (to - from) * position; }
};
/// Rotations take the shorter arc.
template <>
struct TweenLerp<Quaternion> {
    static Quaternion Apply(const Quaternion& from, const Quaternion& to, float position) {
        return Quaternion::SlerpUnclamped(from, to, position);
    }
};

/// Handle of a tween (or sequence) in the current TweenManager. Empty by default; reads as dead once
/// the tween has completed or been killed, and every operation on a dead handle does nothing.
/// Setters return the handle so they chain; they take effect before the tween starts or at once.
/// A tween whose callbacks touch a scene object should be linked to it (SetLink), so that it cannot
/// outlive it; transform tweens link themselves.
class Tween {
public:
    /// An empty handle.
    Tween() = default;

    /// Tweens a value read by getter and written by setter to `to` over duration seconds; the start
    /// value is read when the first cycle begins (after the delay).
    template <class Getter, class Setter>
    static Tween To(Getter getter, Setter setter, std::invoke_result_t<Getter> to, float duration);
    /// Tweens from `from` to `to`, writing through setter; nothing is read.
    template <class T, class Setter>
    static Tween FromTo(Setter setter, T from, std::type_identity_t<T> to, float duration);
    /// A float from `from` to `to` handed to onValue on every update.
    static Tween Value(float from, float to, float duration, std::function<void(float)> onValue);
    /// Calls fn once after delay seconds (0 means the next step).
    static Tween DelayedCall(float delay, std::function<void()> fn, bool unscaledTime = false);
    /// Moves a point along a Catmull-Rom curve through points (ends held), uniform per segment,
    /// writing it through setter; fewer than two points write the single point (or nothing).
    static Tween Path(std::function<void(Vector3)> setter, std::vector<Vector3> points, float duration);
    /// A raw tween: apply receives the eased position (0..1, plus whole cycles when incremental).
    static Tween Create(float duration, std::function<void(float)> apply, std::function<void()> capture = {});

    /// Kills every tween linked to target (see SetLink); returns how many.
    static int KillTweensOf(Object* target, bool complete = false);

    /// True while the tween exists (not completed, not killed).
    bool IsAlive() const;
    /// Ends it; with complete, it first jumps to its end value and fires its completion.
    void Kill(bool complete = false);
    /// Jumps to the end (of the current cycle when endless), fires completion and ends.
    void Complete();
    /// Moves to seconds into the cycles (start delay skipped) and applies the value now.
    void SetElapsed(float seconds);
    /// Seconds into the cycles (negative during the start delay).
    float Elapsed() const;
    /// Share of the whole play done, 0..1 (of the current cycle when endless).
    float Progress() const;
    /// Seconds of one cycle.
    float Duration() const;
    /// Stops advancing until Play.
    void Pause();
    /// Resumes after Pause.
    void Play();
    /// Alive and not paused.
    bool IsPlaying() const;

    /// Named ease (Default: Easing::DefaultEase()).
    Tween& SetEase(Ease ease);
    /// Custom ease curve from 0..1 time to eased value.
    Tween& SetEase(EaseCurve curve);
    /// Seconds before the first cycle.
    Tween& SetDelay(float seconds);
    /// Seconds held at the end of every cycle.
    Tween& SetEndDelay(float seconds);
    /// Number of cycles (-1 endless, 0 counts as 1) and how cycles after the first play.
    Tween& SetCycles(int cycles, CycleMode mode = CycleMode::Restart);
    /// Runs on unscaled (real) time when true; scaled game time by default.
    Tween& SetUnscaledTime(bool unscaled);
    /// Kills the tween (without completion) at the first step after alive() turns false.
    Tween& SetLink(std::function<bool()> alive);
    /// Kills the tween (without completion) at the first step after target is destroyed; nullptr unlinks.
    Tween& SetLink(Object* target);
    /// Fires when the first cycle begins, after the start value is read.
    Tween& OnStart(std::function<void()> fn);
    /// Fires after every value change.
    Tween& OnUpdate(std::function<void()> fn);
    /// Fires at the end of every cycle.
    Tween& OnStepComplete(std::function<void()> fn);
    /// Fires once at the end of the last cycle, before the tween ends.
    Tween& OnComplete(std::function<void()> fn);
    /// Fires when the tween ends for any reason (after completion, kill, or its link dying).
    Tween& OnKill(std::function<void()> fn);

    /// Same tween.
    friend bool operator==(const Tween& a, const Tween& b) {
        return a._manager == b._manager && a._slot == b._slot && a._generation == b._generation;
    }

protected:
    Tween(std::uint32_t manager, std::uint32_t slot, std::uint32_t generation)
        : _manager(manager), _slot(slot), _generation(generation) {}
    static Tween Make(bool isSequence);
    TweenManager* Manager() const;
    std::uint32_t Slot() const { return _slot; }
    void SetCallback(std::function<void()> fn, int which);
    void SetApply(std::function<void(float)> apply, std::function<void()> capture, float duration);

    friend class Sequence;

    std::uint32_t _manager = 0;
    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0;
};

template <class Getter, class Setter>
Tween Tween::To(Getter getter, Setter setter, std::invoke_result_t<Getter> to, float duration) {
    using T = std::decay_t<std::invoke_result_t<Getter>>;
    struct State {
        Getter get;
        Setter set;
        T from{};
        T to{};
    };
    auto s = std::make_shared<State>(State{std::move(getter), std::move(setter), T{}, std::move(to)});
    Tween t = Make(false);
    t.SetApply([s](float p) { s->set(TweenLerp<T>::Apply(s->from, s->to, p)); }, [s] { s->from = s->get(); }, duration);
    return t;
}

template <class T, class Setter>
Tween Tween::FromTo(Setter setter, T from, std::type_identity_t<T> to, float duration) {
    Tween t = Make(false);
    t.SetApply([setter = std::move(setter), from, to](float p) { setter(TweenLerp<T>::Apply(from, to, p)); }, {},
               duration);
    return t;
}

}  // namespace engine
