/*
 * Lets tests print vectors and quaternions and compare them within a tolerance. The matchers
 * return an AssertionResult rather than a bool, so a failing EXPECT_TRUE reports the actual
 * values, written with the stream operators defined here.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// These operators sit in namespace engine so that argument-dependent lookup finds them. Each
// vector type has its own overload because the implicit conversions between them would otherwise
// drop components from the output.
inline std::ostream& operator<<(std::ostream& os, Vector2 v) { return os << "(" << v.x << ", " << v.y << ")"; }
inline std::ostream& operator<<(std::ostream& os, Vector3 v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline std::ostream& operator<<(std::ostream& os, Vector4 v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
inline std::ostream& operator<<(std::ostream& os, Quaternion q) {
    return os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

namespace detail {

// The tolerance applies per axis, so the distance itself may reach about 1.73 times it. A NaN
// component fails every comparison and so counts as not near.
inline testing::AssertionResult Near(Vector3 a, Vector3 b, float tolerance) {
    if (std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << a << " is not within " << tolerance << " of " << b;
}

inline testing::AssertionResult Near(Vector4 a, Vector4 b, float tolerance) {
    if (std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance &&
        std::fabs(a.w - b.w) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << a << " is not within " << tolerance << " of " << b;
}

/// Same rotation (q or -q) up to tolerance degrees.
inline testing::AssertionResult SameRotation(Quaternion a, Quaternion b, float toleranceDegrees = 0.01f) {
    // The angle is kept so that the failure message can show how far apart the rotations are.
    const float angle = Quaternion::Angle(a, b);
    if (angle <= toleranceDegrees) return testing::AssertionSuccess();
    return testing::AssertionFailure() << a << " and " << b << " differ by " << angle << " degrees";
}

}  // namespace detail
}  // namespace engine
