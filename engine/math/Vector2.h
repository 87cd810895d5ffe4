#pragma once

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

/// Two-component float vector (UV coordinates, screen points, 2D directions).
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    /// Length below which Normalize gives zero.
    static constexpr float kEpsilon = 0.00001f;
    /// Squared-length floor of angle computations.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    /// (0, 0).
    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    /// (1, 1).
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    /// (0, 1).
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    /// (0, -1).
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    /// (-1, 0).
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
    /// (1, 0).
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }
    /// (+inf, +inf).
    static constexpr Vector2 PositiveInfinity() { return {Mathf::Infinity, Mathf::Infinity}; }
    /// (-inf, -inf).
    static constexpr Vector2 NegativeInfinity() { return {Mathf::NegativeInfinity, Mathf::NegativeInfinity}; }

    /// Component by index 0..1 (unchecked).
    constexpr float& operator[](int i) { return i == 0 ? x : y; }
    /// Component by index 0..1 (unchecked).
    constexpr float operator[](int i) const { return i == 0 ? x : y; }
    /// Sets both components.
    constexpr void Set(float newX, float newY) {
        x = newX;
        y = newY;
    }

    /// Length.
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    /// Squared length.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    /// Unit vector in this direction, or zero when the length is 1e-5 or less.
    Vector2 Normalized() const {
        const float m = Magnitude();
        return m > kEpsilon ? Vector2(x / m, y / m) : Zero();
    }
    /// Makes this a unit vector, or zero when the length is 1e-5 or less.
    void Normalize() { *this = Normalized(); }

    /// Dot product.
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    /// Interpolates with t clamped to [0, 1].
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    /// Interpolates, extrapolating outside [0, 1].
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    /// Moves current towards target by at most maxDistanceDelta.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        const Vector2 to{target.x - current.x, target.y - current.y};
        const float sq = to.SqrMagnitude();
        if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
        const float d = std::sqrt(sq);
        return {current.x + to.x / d * maxDistanceDelta, current.y + to.y / d * maxDistanceDelta};
    }
    /// Distance between two points.
    static float Distance(Vector2 a, Vector2 b) { return Vector2(a.x - b.x, a.y - b.y).Magnitude(); }
    /// Unsigned angle in degrees, [0, 180].
    static float Angle(Vector2 from, Vector2 to) {
        const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denominator < kEpsilonNormalSqrt) return 0.0f;
        return std::acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    /// Signed angle in degrees, positive counter-clockwise from `from` to `to`.
    static float SignedAngle(Vector2 from, Vector2 to) {
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }
    /// Reflects direction off the surface with the given normal.
    static constexpr Vector2 Reflect(Vector2 inDirection, Vector2 inNormal) {
        const float f = -2.0f * Dot(inNormal, inDirection);
        return {f * inNormal.x + inDirection.x, f * inNormal.y + inDirection.y};
    }
    /// The vector rotated 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    /// Component-wise product.
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    /// Multiplies this component-wise by scale.
    constexpr void Scale(Vector2 scale) {
        x *= scale.x;
        y *= scale.y;
    }
    /// Component-wise minimum.
    static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    /// Component-wise maximum.
    static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    /// The vector shortened to at most maxLength.
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        const float sq = v.SqrMagnitude();
        if (sq <= maxLength * maxLength) return v;
        const float m = std::sqrt(sq);
        return {v.x / m * maxLength, v.y / m * maxLength};
    }
    /// Critically damped spring towards target (see Mathf::SmoothDamp); velocity in units/second.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);
    /// SmoothDamp with the frame delta time from Mathf::DefaultDeltaTime().
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                              float maxSpeed = Mathf::Infinity) {
        return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, Mathf::DefaultDeltaTime());
    }

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float d) {
        x *= d;
        y *= d;
        return *this;
    }
    constexpr Vector2& operator/=(float d) {
        x /= d;
        y /= d;
        return *this;
    }
    /// Equal when the squared distance is below 9.9999994e-11.
    friend constexpr bool operator==(Vector2 a, Vector2 b) {
        const float dx = a.x - b.x, dy = a.y - b.y;
        return dx * dx + dy * dy < 9.9999994e-11f;
    }
    friend constexpr bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }
};

}  // namespace engine
