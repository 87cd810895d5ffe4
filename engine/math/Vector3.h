#pragma once

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

/// Three-component float vector; left-handed space, y up, z forward, x right.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    /// Length at or below which Normalize gives zero.
    static constexpr float kEpsilon = 0.00001f;
    /// Squared-length floor of angle computations.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    /// (x, y, 0).
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
    /// Widens a 2D vector with z = 0.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}  // NOLINT: implicit by design
    /// Drops z.
    constexpr operator Vector2() const { return {x, y}; }  // NOLINT: implicit by design

    /// (0, 0, 0).
    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    /// (1, 1, 1).
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    /// (0, 1, 0).
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    /// (0, -1, 0).
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    /// (-1, 0, 0).
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    /// (1, 0, 0).
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    /// (0, 0, 1).
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    /// (0, 0, -1).
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }
    /// (+inf, +inf, +inf).
    static constexpr Vector3 PositiveInfinity() { return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity}; }
    /// (-inf, -inf, -inf).
    static constexpr Vector3 NegativeInfinity() {
        return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
    }

    /// Component by index 0..2 (unchecked).
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    /// Component by index 0..2 (unchecked).
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    /// Sets all components.
    constexpr void Set(float newX, float newY, float newZ) {
        x = newX;
        y = newY;
        z = newZ;
    }

    /// Length.
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    /// Squared length.
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    /// Unit vector in this direction, or zero when the length is 1e-5 or less.
    Vector3 Normalized() const {
        const float m = Magnitude();
        return m > kEpsilon ? Vector3(x / m, y / m, z / m) : Zero();
    }
    /// Makes this a unit vector, or zero when the length is 1e-5 or less.
    void Normalize() { *this = Normalized(); }

    /// Dot product.
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    /// Cross product (left-handed: Cross(Up, Forward) == Right).
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    /// Interpolates with t clamped to [0, 1].
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    /// Interpolates, extrapolating outside [0, 1].
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    /// Spherical interpolation of direction and linear of length, t clamped to [0, 1].
    static Vector3 Slerp(Vector3 a, Vector3 b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
    /// Spherical interpolation of direction and linear of length.
    static Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t);
    /// Moves current towards target by at most maxDistanceDelta.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    /// Turns current towards target by at most maxRadiansDelta, its length by at most maxMagnitudeDelta.
    static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta);
    /// Distance between two points.
    static float Distance(Vector3 a, Vector3 b) { return Vector3(a.x - b.x, a.y - b.y, a.z - b.z).Magnitude(); }
    /// Unsigned angle in degrees, [0, 180]; 0 when either vector is (near) zero.
    static float Angle(Vector3 from, Vector3 to) {
        const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denominator < kEpsilonNormalSqrt) return 0.0f;
        return std::acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    /// Angle in degrees, positive when turning from `from` to `to` is clockwise seen along axis.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }
    /// The part of vector along onNormal; zero for a zero normal.
    static constexpr Vector3 Project(Vector3 vector, Vector3 onNormal) {
        const float sq = Dot(onNormal, onNormal);
        if (sq < Mathf::Epsilon) return Zero();
        const float d = Dot(vector, onNormal) / sq;
        return {onNormal.x * d, onNormal.y * d, onNormal.z * d};
    }
    /// The part of vector lying in the plane with the given normal.
    static constexpr Vector3 ProjectOnPlane(Vector3 vector, Vector3 planeNormal) {
        const Vector3 p = Project(vector, planeNormal);
        return {vector.x - p.x, vector.y - p.y, vector.z - p.z};
    }
    /// Reflects direction off the surface with the given normal.
    static constexpr Vector3 Reflect(Vector3 inDirection, Vector3 inNormal) {
        const float f = -2.0f * Dot(inNormal, inDirection);
        return {f * inNormal.x + inDirection.x, f * inNormal.y + inDirection.y, f * inNormal.z + inDirection.z};
    }
    /// Makes normal unit and tangent unit and orthogonal to it.
    static void OrthoNormalize(Vector3& normal, Vector3& tangent);
    /// Component-wise product.
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    /// Multiplies this component-wise by scale.
    constexpr void Scale(Vector3 scale) {
        x *= scale.x;
        y *= scale.y;
        z *= scale.z;
    }
    /// Component-wise minimum.
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    /// Component-wise maximum.
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    /// The vector shortened to at most maxLength.
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        const float sq = v.SqrMagnitude();
        if (sq <= maxLength * maxLength) return v;
        const float m = std::sqrt(sq);
        return {v.x / m * maxLength, v.y / m * maxLength, v.z / m * maxLength};
    }
    /// Critically damped spring towards target (see Mathf::SmoothDamp); velocity in units/second.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);
    /// SmoothDamp with the frame delta time from Mathf::DefaultDeltaTime().
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                              float maxSpeed = Mathf::Infinity) {
        return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, Mathf::DefaultDeltaTime());
    }

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float d) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator*(float d, Vector3 a) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator/(Vector3 a, float d) { return {a.x / d, a.y / d, a.z / d}; }
    constexpr Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float d) {
        x *= d;
        y *= d;
        z *= d;
        return *this;
    }
    constexpr Vector3& operator/=(float d) {
        x /= d;
        y /= d;
        z /= d;
        return *this;
    }
    /// Equal when the squared distance is below 9.9999994e-11.
    friend constexpr bool operator==(Vector3 a, Vector3 b) {
        const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
        return dx * dx + dy * dy + dz * dz < 9.9999994e-11f;
    }
    friend constexpr bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }
};

}  // namespace engine
