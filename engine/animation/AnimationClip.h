#pragma once

#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

/// The keys of one transform property of one object below an animator, over time.
struct TransformCurve {
    enum class Property { LocalPosition, LocalRotation, LocalScale };
    /// How values between keys are found: the earlier key's value, a straight blend (a spherical one for
    /// rotations), or a cubic Hermite spline with each key's in- and out-tangents.
    enum class Interpolation { Step, Linear, CubicSpline };

    std::string path;  ///< "" for the animator's own object, "Head/Hair" for one below it
    Property property = Property::LocalPosition;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<float> times;  ///< key times in seconds, ascending
    /// Per key its value (x, y, z; rotations x, y, z, w); CubicSpline: in-tangent, value, out-tangent per key.
    std::vector<Vector4> values;

    /// The value at time: the first key's before it (and at a NaN time), the last key's after it. Rotations come
    /// normalised; a curve whose values do not match its times gives the rest value (zero, or no rotation).
    Vector4 Sample(float time) const;
    /// Keys agree with the interpolation (one value per key, three for CubicSpline) and the times are finite and
    /// ascend.
    bool IsValid() const;
};

/// A keyframed animation of transforms, played by an Animator: local positions, rotations and scales of the
/// animator's object and the objects below it, found by their paths.
class AnimationClip {
public:
    AnimationClip() = default;
    AnimationClip(std::string name, std::vector<TransformCurve> curves);

    const std::string& Name() const { return _name; }
    /// Seconds from 0 to the last key of any curve.
    float Length() const { return _length; }
    const std::vector<TransformCurve>& Curves() const { return _curves; }

private:
    std::string _name;
    std::vector<TransformCurve> _curves;
    float _length = 0.0f;
};

}  // namespace engine
