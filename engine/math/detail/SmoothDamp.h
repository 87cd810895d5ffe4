#pragma once

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine::detail {

/// The critically damped follower behind Vector2/Vector3::SmoothDamp; V needs SqrMagnitude, Dot and Zero.
template <class V>
V SmoothDampVector(V current, V target, V& currentVelocity, float smoothTime, float maxSpeed, float deltaTime) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    V change = current - target;
    const V originalTo = target;
    const float maxChange = maxSpeed * smoothTime;
    const float sq = change.SqrMagnitude();
    if (sq > maxChange * maxChange) change = change / std::sqrt(sq) * maxChange;
    target = current - change;
    const V temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    V output = target + (change + temp) * exp;
    // Landing past the target snaps onto it at rest (0 rather than 0/deltaTime, NaN for a zero frame).
    if (V::Dot(originalTo - current, output - originalTo) > 0.0f) {
        output = originalTo;
        currentVelocity = V::Zero();
    }
    return output;
}

}  // namespace engine::detail
