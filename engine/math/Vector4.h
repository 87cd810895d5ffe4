#pragma once

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

/// Four-component float vector (homogeneous points, shader parameters, matrix columns).
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    /// Length at or below which Normalize gives zero.
    static constexpr float kEpsilon = 0.00001f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    /// (x, y, z, 0).
    constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_), w(0.0f) {}
    /// Widens a 3D vector with w = 0.
    constexpr Vector4(Vector3 v) : x(v.x), y(v.y), z(v.z), w(0.0f) {}  // NOLINT: implicit by design
    /// Widens a 2D vector with z = w = 0.
    constexpr Vector4(Vector2 v) : x(v.x), y(v.y), z(0.0f), w(0.0f) {}  // NOLINT: implicit by design
    /// Drops w.
    constexpr operator Vector3() const { return {x, y, z}; }  // NOLINT: implicit by design
    /// Drops z and w.
    constexpr operator Vector2() const { return {x, y}; }  // NOLINT: implicit by design

    /// (0, 0, 0, 0).
    static constexpr Vector4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    /// (1, 1, 1, 1).
    static constexpr Vector4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    /// All components +inf.
    static constexpr Vector4 PositiveInfinity() {
        return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
    }
    /// All components -inf.
    static constexpr Vector4 NegativeInfinity() {
        return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
    }

    /// Component by index 0..3 (unchecked).
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    /// Component by index 0..3 (unchecked).
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    /// Sets all components.
    constexpr void Set(float newX, float newY, float newZ, float newW) {
        x = newX;
        y = newY;
        z = newZ;
        w = newW;
    }

    /// Length.
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    /// Squared length.
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    /// Unit vector in this direction, or zero when the length is 1e-5 or less.
    Vector4 Normalized() const {
        const float m = Magnitude();
        return m > kEpsilon ? Vector4(x / m, y / m, z / m, w / m) : Zero();
    }
    /// Makes this a unit vector, or zero when the length is 1e-5 or less.
    void Normalize() { *this = Normalized(); }

    /// Dot product.
    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    /// Interpolates with t clamped to [0, 1].
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    /// Interpolates, extrapolating outside [0, 1].
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    /// Moves current towards target by at most maxDistanceDelta.
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
        const Vector4 to = target - current;
        const float sq = to.SqrMagnitude();
        if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
        return current + to / std::sqrt(sq) * maxDistanceDelta;
    }
    /// Distance between two points.
    static float Distance(Vector4 a, Vector4 b) { return (a - b).Magnitude(); }
    /// The part of a along b; zero for a zero b.
    static constexpr Vector4 Project(Vector4 a, Vector4 b) {
        const float sq = Dot(b, b);
        return sq < Mathf::Epsilon ? Zero() : b * (Dot(a, b) / sq);
    }
    /// Component-wise product.
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    /// Component-wise minimum.
    static constexpr Vector4 Min(Vector4 a, Vector4 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    /// Component-wise maximum.
    static constexpr Vector4 Max(Vector4 a, Vector4 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }

    friend constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
    friend constexpr Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend constexpr Vector4 operator*(Vector4 a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator*(float d, Vector4 a) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator/(Vector4 a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
    constexpr Vector4& operator+=(Vector4 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        w += o.w;
        return *this;
    }
    constexpr Vector4& operator-=(Vector4 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        w -= o.w;
        return *this;
    }
    constexpr Vector4& operator*=(float d) {
        x *= d;
        y *= d;
        z *= d;
        w *= d;
        return *this;
    }
    constexpr Vector4& operator/=(float d) {
        x /= d;
        y /= d;
        z /= d;
        w /= d;
        return *this;
    }
    /// Equal when the squared distance is below 9.9999994e-11.
    friend constexpr bool operator==(Vector4 a, Vector4 b) { return (a - b).SqrMagnitude() < 9.9999994e-11f; }
    friend constexpr bool operator!=(Vector4 a, Vector4 b) { return !(a == b); }
};

}  // namespace engine
