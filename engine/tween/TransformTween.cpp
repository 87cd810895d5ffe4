/*
 * Builds the tweens that drive a transform's position, rotation or scale. The builders wrap reads
 * and writes of the pose in lambdas around a weak Ref, pass them to Tween::To, Tween::FromTo or
 * Tween::Create, and link the result to the transform. Linked and LinkedFromTo do this for values
 * that Tween can blend itself, while MovePath and the settings form of LocalRotate supply their
 * own blending. Building a tween leaves the pose unchanged, because the lambdas run later, when
 * the manager steps the tween or it is moved by hand.
 */
#include "engine/tween/TransformTween.h"

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/CatmullRom.h"
#include "engine/tween/TweenSettings.h"

namespace engine {

namespace {

// The tween reads and writes through a weak handle: a transform destroyed in the middle of a step
// (by an earlier callback) is skipped, and the link check ends the tween at the next step.
template <class T, class Get, class Set>
Tween Linked(Transform* target, T to, float duration, Get get, Set set) {
    // Return before Tween::To runs, since that would already take a slot in the manager. Calls
    // chained on the empty handle do nothing.
    if (target == nullptr) return {};
    Ref<Transform> ref(target);
    Tween t = Tween::To(
            [ref, get] {
                Transform* tr = ref.Get();
                // A default start value is enough when the transform is gone, because the setter
                // makes the same check and writes nothing.
                return tr ? get(*tr) : T{};
            },
            [ref, set](T v) {
                if (Transform* tr = ref.Get()) set(*tr, v);
            },
            to, duration);
    // Linking by object also stores its instance id, which is what Tween::KillTweensOf matches.
    t.SetLink(target);
    return t;
}

// There is no getter, so `from` is fixed at creation. The transform keeps its present value
// through any delay and takes on the blend from `from` with the first applied step.
template <class Set>
Tween LinkedFromTo(Transform* target, Vector3 from, Vector3 to, float duration, Set set) {
    if (target == nullptr) return {};
    Ref<Transform> ref(target);
    Tween t = Tween::FromTo<Vector3>(
            [ref, set](Vector3 v) {
                if (Transform* tr = ref.Get()) set(*tr, v);
            },
            from, to, duration);
    t.SetLink(target);
    return t;
}

}  // namespace

Tween TransformTween::LocalMove(Transform* target, Vector3 from, Vector3 to, float duration) {
    return LinkedFromTo(target, from, to, duration, [](Transform& t, Vector3 v) { t.SetLocalPosition(v); });
}

Tween TransformTween::Scale(Transform* target, Vector3 from, Vector3 to, float duration) {
    return LinkedFromTo(target, from, to, duration, [](Transform& t, Vector3 v) { t.SetLocalScale(v); });
}

Tween TransformTween::Move(Transform* target, Vector3 to, float duration) {
    return Linked<Vector3>(
            target, to, duration, [](Transform& t) { return t.Position(); },
            [](Transform& t, Vector3 v) { t.SetPosition(v); });
}

Tween TransformTween::LocalMove(Transform* target, Vector3 to, float duration) {
    return Linked<Vector3>(
            target, to, duration, [](Transform& t) { return t.LocalPosition(); },
            [](Transform& t, Vector3 v) { t.SetLocalPosition(v); });
}

Tween TransformTween::MoveAxis(Transform* target, int axis, float to, float duration) {
    return Linked<float>(
            target, to, duration, [axis](Transform& t) { return t.Position()[axis]; },
            [axis](Transform& t, float v) {
                // The whole vector is read again for each write, so values that other tweens gave
                // the other axes survive. Keeping the vector read at the start would undo them.
                // `axis` is used directly as an index and must be 0, 1 or 2.
                Vector3 p = t.Position();
                p[axis] = v;
                t.SetPosition(p);
            });
}

Tween TransformTween::LocalMoveAxis(Transform* target, int axis, float to, float duration) {
    return Linked<float>(
            target, to, duration, [axis](Transform& t) { return t.LocalPosition()[axis]; },
            [axis](Transform& t, float v) {
                Vector3 p = t.LocalPosition();
                p[axis] = v;
                t.SetLocalPosition(p);
            });
}

Tween TransformTween::Rotate(Transform* target, Quaternion to, float duration) {
    return Linked<Quaternion>(
            target, to, duration, [](Transform& t) { return t.Rotation(); },
            [](Transform& t, Quaternion q) { t.SetRotation(q); });
}

Tween TransformTween::LocalRotate(Transform* target, Quaternion to, float duration) {
    return Linked<Quaternion>(
            target, to, duration, [](Transform& t) { return t.LocalRotation(); },
            [](Transform& t, Quaternion q) { t.SetLocalRotation(q); });
}

Tween TransformTween::LocalRotate(Transform* target, Vector3 eulerTo, float duration) {
    // Going through a quaternion drops whole turns: 370 degrees is the same orientation as 10. The
    // settings overload blends angles and keeps them.
    return LocalRotate(target, Quaternion::Euler(eulerTo), duration);
}

Tween TransformTween::Scale(Transform* target, Vector3 to, float duration) {
    return Linked<Vector3>(
            target, to, duration, [](Transform& t) { return t.LocalScale(); },
            [](Transform& t, Vector3 v) { t.SetLocalScale(v); });
}

Tween TransformTween::Scale(Transform* target, float to, float duration) {
    return Scale(target, Vector3(to, to, to), duration);
}

// The start position becomes the first path point, so two given points make two segments and p =
// 0.5 falls on the first of them.
Tween TransformTween::MovePath(Transform* target, std::vector<Vector3> points, float duration) {
    if (target == nullptr) return {};
    Ref<Transform> ref(target);
    // Shared because the two lambdas below are stored separately: the start that one writes must
    // be seen by the other.
    auto path = std::make_shared<std::vector<Vector3>>();
    path->reserve(points.size() + 1);
    path->push_back(Vector3::Zero());  // replaced by the position at the start
    path->insert(path->end(), points.begin(), points.end());
    Tween t = Tween::Create(
            duration,
            [ref, path](float p) {
                if (Transform* tr = ref.Get()) tr->SetPosition(CatmullRom::Evaluate(*path, p));
            },
            [ref, path] {
                // The capture runs once, when the first cycle begins, so repeated cycles set out
                // from the same position.
                if (Transform* tr = ref.Get()) (*path)[0] = tr->Position();
            });
    t.SetLink(target);
    return t;
}

// Covers timing only; duration and start and end values are left to the caller. The result is the
// reference passed in, not a new tween.
Tween& TransformTween::ApplySettings(Tween& tween, const TweenSettings& settings) {
    return tween.SetEase(settings.ease)
            .SetCycles(settings.cycles, settings.cycleMode)
            .SetDelay(settings.startDelay)
            .SetEndDelay(settings.endDelay)
            .SetUnscaledTime(settings.useUnscaledTime);
}

Tween TransformTween::LocalRotate(Transform* target, const TweenSettings& settings) {
    if (target == nullptr) return {};
    // The authored angles are blended as angles, so a swing wider than 180 degrees keeps its way round.
    Ref<Transform> ref(target);
    // Holds the authored start unless the capture below replaces it. The settings are copied out
    // because the lambdas run after this call has returned.
    auto start = std::make_shared<Vector3>(settings.startValue);
    const Vector3 to = settings.endValue;
    const bool fromCurrent = settings.startFromCurrentValue;
    Tween t = Tween::Create(
            settings.duration,
            [ref, start, to](float p) {
                // Unclamped so that p may leave 0..1, as in incremental cycles: from -100 to 100,
                // p = 1.25 gives 150.
                if (Transform* tr = ref.Get()) tr->SetLocalEulerAngles(Vector3::LerpUnclamped(*start, to, p));
            },
            [ref, start, fromCurrent] {
                if (Transform* tr = ref.Get(); tr && fromCurrent) *start = tr->LocalEulerAngles();
            });
    t.SetLink(target);
    return ApplySettings(t, settings);
}

}  // namespace engine
