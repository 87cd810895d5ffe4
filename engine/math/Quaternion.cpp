/*
 * Builds rotations from Euler angles, axis-angle pairs and directions, reads them back, and blends
 * or inverts them. Angles come in and go out in degrees but are halved into radians inside,
 * because a unit quaternion holds the sine and cosine of half the turn. LookRotation falls back on
 * FromToRotation when up gives no usable right axis, and RotateTowards turns the result of Angle
 * into a fraction for SlerpUnclamped. The functions work on values and share no state.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

#include "engine/math/detail/Basis.h"

namespace engine {

namespace detail {

// The columns must be perpendicular unit vectors with r x u = f. The unrotated basis has trace 3,
// so s = 0.5 / 2 = 0.25 and w = 0.25 / 0.25 = 1.
Quaternion QuaternionFromBasis(Vector3 r, Vector3 u, Vector3 f) {
    // Matrix element mRC with the columns right, up, forward.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Divide by the largest of the four candidates to keep precision.
    if (trace > 0.0f) {
        const float s = 0.5f / std::sqrt(trace + 1.0f);
        q = {(m21 - m12) * s, (m02 - m20) * s, (m10 - m01) * s, 0.25f / s};
    } else if (m00 > m11 && m00 > m22) {
        // Here s is four times x. Half a turn about X has the diagonal (1, -1, -1), giving s = 4
        // and x = 1, while w is 0 and could not be divided by.
        const float s = 2.0f * std::sqrt(1.0f + m00 - m11 - m22);
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = 2.0f * std::sqrt(1.0f + m11 - m00 - m22);
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = 2.0f * std::sqrt(1.0f + m22 - m00 - m11);
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

// Expects a unit v. X serves unless v lies within about 26 degrees of its line; then Y does, so
// the cross product stays well away from zero.
Vector3 AnyOrthogonal(Vector3 v) {
    const Vector3 axis = std::fabs(v.x) < 0.9f ? Vector3::Right() : Vector3::Up();
    return Vector3::Cross(v, axis).Normalized();
}

}  // namespace detail

namespace {

float WrapDegrees(float radians) {
    float d = radians * Mathf::Rad2Deg;
    if (d < 0.0f) d += 360.0f;
    // A tiny negative angle such as -1e-6 rounds to exactly 360 when 360 is added, so the upper
    // end needs its own check.
    if (d >= 360.0f) d -= 360.0f;
    if (d == 0.0f) d = 0.0f;  // no -0
    return d;
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    const float hx = x * Mathf::Deg2Rad * 0.5f;
    const float hy = y * Mathf::Deg2Rad * 0.5f;
    const float hz = z * Mathf::Deg2Rad * 0.5f;
    const Quaternion qx{std::sin(hx), 0.0f, 0.0f, std::cos(hx)};
    const Quaternion qy{0.0f, std::sin(hy), 0.0f, std::cos(hy)};
    const Quaternion qz{0.0f, 0.0f, std::sin(hz), std::cos(hz)};
    // Z is applied first, then X, then Y.
    return qy * qx * qz;
}

Vector3 Quaternion::EulerAngles() const {
    const Quaternion q = Normalized();
    // The rotation matrix Ry * Rx * Rz has m12 = -sin(x), m02/m22 = tan(y), m10/m11 = tan(z).
    const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    // The root is never negative, so pitch stays within -90 to 90 before wrapping; a pitch of 120
    // comes back as 60 with y and z turned by 180.
    const float cosX = std::sqrt(m02 * m02 + m22 * m22);
    const float ax = std::atan2(-m12, cosX);
    float ay, az;
    if (cosX > 1e-4f) {
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: only y - z (or y + z) is defined, so z takes 0.
        const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
        const float m01 = 2.0f * (q.x * q.y - q.w * q.z);
        // At x = 90, m01 and m00 are the sine and cosine of y - z; at x = -90, m01 is minus the
        // sine of y + z, hence the sign change.
        ay = -m12 > 0.0f ? std::atan2(m01, m00) : std::atan2(-m01, m00);
        az = 0.0f;
    }
    return {WrapDegrees(ax), WrapDegrees(ay), WrapDegrees(az)};
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    const Vector3 n = axis.Normalized();
    if (n.SqrMagnitude() == 0.0f) return Identity();
    const float h = angle * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    const Quaternion q = Normalized();
    // Rounding can push w just past 1, where acos and the square root below would give NaN.
    const float cosHalf = Mathf::Clamp(q.w, -1.0f, 1.0f);
    angle = 2.0f * std::acos(cosHalf) * Mathf::Rad2Deg;
    const float s = std::sqrt(1.0f - cosHalf * cosHalf);
    axis = s < 1e-6f ? Vector3::Right() : Vector3(q.x / s, q.y / s, q.z / s);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    const Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) return Identity();
    Vector3 r = Vector3::Cross(upwards, f);
    // Up along the view (or zero) leaves the roll undefined: take the shortest turn from Z instead.
    if (r.SqrMagnitude() < 1e-12f) return FromToRotation(Vector3::Forward(), f);
    r.Normalize();
    return detail::QuaternionFromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(Vector3 fromDirection, Vector3 toDirection) {
    const Vector3 a = fromDirection.Normalized();
    const Vector3 b = toDirection.Normalized();
    if (a.SqrMagnitude() == 0.0f || b.SqrMagnitude() == 0.0f) return Identity();
    const float d = Vector3::Dot(a, b);
    if (d >= 1.0f - kEpsilon) return Identity();
    if (d <= -1.0f + kEpsilon) {
        // Opposite directions: half a turn about any perpendicular axis.
        const Vector3 axis = detail::AnyOrthogonal(a);
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    // The cross product has length sin(angle) and 1 + d is 1 + cos(angle), so their ratio is the
    // tangent of the half angle. X to Y gives (0, 0, 1, 1), which normalises to 90 degrees about
    // Z.
    const Vector3 c = Vector3::Cross(a, b);
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    // q and -q are the same rotation, so negating b selects the shorter arc.
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    if (d > 0.9995f) {
        // Nearly the same rotation: sin(theta) is too small to divide by.
        return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
    }
    const float theta = std::acos(Mathf::Min(d, 1.0f));
    const float s = std::sin(theta);
    // theta is half the turn between a and b. For a 90 degree turn at t = 0.5, both weights are
    // sin(22.5) / sin(45), about 0.541.
    const float wa = std::sin((1.0f - t) * theta) / s;
    const float wb = std::sin(t * theta) / s;
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // Angle returns exactly 0 for nearly equal rotations, which would be a zero divisor below.
    // With 90 degrees to go and a limit of 30, t is 1/3.
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Inverse(Quaternion q) {
    const float n = Dot(q, q);
    if (n < 1e-30f) return Identity();
    // Dividing by the squared length keeps the inverse right for a quaternion that is not of unit
    // length.
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value makes q and -q zero degrees apart and limits the result to 180.
    const float d = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
    return d > 1.0f - kEpsilon ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Normalize(Quaternion q) {
    const float m = std::sqrt(Dot(q, q));
    if (m < 1e-30f) return Identity();
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

}  // namespace engine
