#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Quaternion ToQuaternion(const Vector4& v) { return Quaternion(v.x, v.y, v.z, v.w); }
Vector4 ToVector(const Quaternion& q) { return Vector4(q.x, q.y, q.z, q.w); }

}  // namespace

bool TransformCurve::IsValid() const {
    const std::size_t perKey = interpolation == Interpolation::CubicSpline ? 3 : 1;
    // NaN compares false both ways, so is_sorted alone would let it through.
    return !times.empty() && values.size() == times.size() * perKey &&
           std::all_of(times.begin(), times.end(), [](float t) { return std::isfinite(t); }) &&
           std::is_sorted(times.begin(), times.end());
}

Vector4 TransformCurve::Sample(float time) const {
    const bool cubic = interpolation == Interpolation::CubicSpline;
    const auto value = [&](std::size_t key) { return values[cubic ? key * 3 + 1 : key]; };
    const bool rotation = property == Property::LocalRotation;
    const auto finish = [rotation](Vector4 v) { return rotation ? ToVector(ToQuaternion(v).Normalized()) : v; };
    if (times.empty() || values.size() != times.size() * (cubic ? 3 : 1))
        return rotation ? Vector4(0, 0, 0, 1) : Vector4();
    if (!(time > times.front())) return finish(value(0));  // a NaN time too
    if (time >= times.back()) return finish(value(times.size() - 1));
    // The key at or before time: upper_bound finds the first key after it.
    // Clamped, so keys out of order (refused at load, but a curve can be built in code) never read past the end.
    const std::size_t next = std::clamp<std::size_t>(
            static_cast<std::size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin()), 1,
            times.size() - 1);
    const std::size_t key = next - 1;
    const float span = times[next] - times[key];
    const float t = span > 0.0f ? (time - times[key]) / span : 0.0f;
    switch (interpolation) {
        case Interpolation::Step:
            return finish(value(key));
        case Interpolation::Linear:
            if (rotation) return ToVector(Quaternion::Slerp(ToQuaternion(value(key)), ToQuaternion(value(next)), t));
            return Vector4::LerpUnclamped(value(key), value(next), t);
        case Interpolation::CubicSpline: {
            const float t2 = t * t, t3 = t2 * t;
            const Vector4 p0 = value(key), m0 = values[key * 3 + 2] * span;
            const Vector4 p1 = value(next), m1 = values[next * 3] * span;
            return finish(p0 * (2 * t3 - 3 * t2 + 1) + m0 * (t3 - 2 * t2 + t) + p1 * (-2 * t3 + 3 * t2) +
                          m1 * (t3 - t2));
        }
    }
    return finish(value(key));
}

AnimationClip::AnimationClip(std::string name, std::vector<TransformCurve> curves)
    : _name(std::move(name)), _curves(std::move(curves)) {
    for (const auto& curve : _curves)
        if (!curve.times.empty()) _length = std::max(_length, curve.times.back());
}

}  // namespace engine
