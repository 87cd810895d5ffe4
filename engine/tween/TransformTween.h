#pragma once

#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;
struct TweenSettings;

/// Tweens of a transform's pose. Each is linked to the transform: it dies, without completing, once the
/// transform is destroyed. Start values are read when the tween starts (after its delay). A null
/// transform gives an empty handle.
class TransformTween {
public:
    /// World position to `to`.
    static Tween Move(Transform* target, Vector3 to, float duration);
    /// Local position to `to`.
    static Tween LocalMove(Transform* target, Vector3 to, float duration);
    /// One world axis (0 x, 1 y, 2 z) to `to`, leaving the other two free for other tweens.
    static Tween MoveAxis(Transform* target, int axis, float to, float duration);
    /// One local axis (0 x, 1 y, 2 z) to `to`.
    static Tween LocalMoveAxis(Transform* target, int axis, float to, float duration);
    /// World x to `to`.
    static Tween MoveX(Transform* target, float to, float duration) { return MoveAxis(target, 0, to, duration); }
    /// World y to `to`.
    static Tween MoveY(Transform* target, float to, float duration) { return MoveAxis(target, 1, to, duration); }
    /// World z to `to`.
    static Tween MoveZ(Transform* target, float to, float duration) { return MoveAxis(target, 2, to, duration); }
    /// Local x to `to`.
    static Tween LocalMoveX(Transform* target, float to, float duration) {
        return LocalMoveAxis(target, 0, to, duration);
    }
    /// Local y to `to`.
    static Tween LocalMoveY(Transform* target, float to, float duration) {
        return LocalMoveAxis(target, 1, to, duration);
    }
    /// Local z to `to`.
    static Tween LocalMoveZ(Transform* target, float to, float duration) {
        return LocalMoveAxis(target, 2, to, duration);
    }
    /// World rotation to `to` along the shorter arc.
    static Tween Rotate(Transform* target, Quaternion to, float duration);
    /// Local rotation to `to` along the shorter arc.
    static Tween LocalRotate(Transform* target, Quaternion to, float duration);
    /// Local rotation to the Euler angles (degrees) along the shorter arc.
    static Tween LocalRotate(Transform* target, Vector3 eulerTo, float duration);
    /// Local scale to `to`.
    static Tween Scale(Transform* target, Vector3 to, float duration);
    /// Uniform local scale to `to` on every axis.
    static Tween Scale(Transform* target, float to, float duration);
    /// Local position from `from` to `to` (nothing is read).
    static Tween LocalMove(Transform* target, Vector3 from, Vector3 to, float duration);
    /// Local scale from `from` to `to` (nothing is read).
    static Tween Scale(Transform* target, Vector3 from, Vector3 to, float duration);
    /// World position along a Catmull-Rom curve from the current position through points.
    static Tween MovePath(Transform* target, std::vector<Vector3> points, float duration);
    /// Local Euler angles blended from settings' start to end angles (or from the current angles when
    /// asked), with the settings' ease, cycles, delays and time.
    static Tween LocalRotate(Transform* target, const TweenSettings& settings);

    /// Applies the timing part of settings (ease, cycles, delays, time) to a tween.
    static Tween& ApplySettings(Tween& tween, const TweenSettings& settings);
};

}  // namespace engine
