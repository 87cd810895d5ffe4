/*
 * Implements the Vector3 operations that need trigonometry, square roots or shared helpers. Slerp
 * and RotateTowards both split a vector into length and unit direction, turn the direction through
 * TurnTowards and change the length separately. Both fall back to straight-line movement when
 * either input is too short to have a direction.
 */
#include "engine/math/Vector3.h"

#include "engine/math/detail/SmoothDamp.h"

#include "engine/math/detail/Basis.h"

namespace engine {

namespace {

// Unit direction a turned towards unit direction b by angle radians in their common plane.
Vector3 TurnTowards(Vector3 a, Vector3 b, float dot, float angle) {
    // Removing the part of b along a leaves a perpendicular whose length is the sine of the angle
    // between them.
    Vector3 ortho = b - a * dot;
    // For parallel or opposite inputs that remainder is near zero and has no usable direction, so
    // any perpendicular serves as the turning side.
    ortho = ortho.SqrMagnitude() > 1e-12f ? ortho.Normalized() : detail::AnyOrthogonal(a);
    return a * std::cos(angle) + ortho * std::sin(angle);
}

}  // namespace

Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
    const float magA = a.Magnitude();
    const float magB = b.Magnitude();
    if (magA < kEpsilon || magB < kEpsilon) return LerpUnclamped(a, b, t);
    const Vector3 na = a / magA;
    const Vector3 nb = b / magB;
    // Rounding can push the dot product slightly past 1, where acos would return NaN.
    const float dot = Mathf::Clamp(Dot(na, nb), -1.0f, 1.0f);
    const float angle = std::acos(dot) * t;
    const float length = magA + (magB - magA) * t;
    return TurnTowards(na, nb, dot, angle) * length;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    const Vector3 to = target - current;
    const float sq = to.SqrMagnitude();
    // The zero test prevents division by zero. A negative delta skips the arrival shortcut and
    // moves away from the target.
    if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + to / std::sqrt(sq) * maxDistanceDelta;
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta) {
    const float magC = current.Magnitude();
    const float magT = target.Magnitude();
    if (magC < kEpsilon || magT < kEpsilon) return MoveTowards(current, target, maxMagnitudeDelta);
    const Vector3 nc = current / magC;
    const Vector3 nt = target / magT;
    const float dot = Mathf::Clamp(Dot(nc, nt), -1.0f, 1.0f);
    const float angle = std::acos(dot);
    // A negative delta turns away, at most until the directions are opposite.
    const float step = Mathf::Clamp(maxRadiansDelta, angle - Mathf::PI, angle);
    // A full step returns the target direction itself, without rounding from sine and cosine.
    const Vector3 dir = step >= angle ? nt : TurnTowards(nc, nt, dot, step);
    return dir * Mathf::MoveTowards(magC, magT, maxMagnitudeDelta);
}

void Vector3::OrthoNormalize(Vector3& normal, Vector3& tangent) {
    normal.Normalize();
    if (normal == Zero()) normal = Forward();
    // The normal must already be unit length here. A tangent parallel to it projects to zero and
    // is replaced below.
    tangent = ProjectOnPlane(tangent, normal).Normalized();
    if (tangent == Zero()) tangent = detail::AnyOrthogonal(normal);
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    return detail::SmoothDampVector(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

}  // namespace engine
