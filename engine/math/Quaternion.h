#pragma once

#include "engine/math/Vector3.h"

namespace engine {

/// Rotation as a unit quaternion (x, y, z imaginary, w real); degrees throughout the API.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    /// Dot products above 1 - kEpsilon count as the same rotation.
    static constexpr float kEpsilon = 0.000001f;

    /// The identity rotation.
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    /// The rotation that changes nothing.
    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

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

    /// Rotation by z degrees about Z, then x about X, then y about Y.
    static Quaternion Euler(float x, float y, float z);
    /// Euler(angles.x, angles.y, angles.z).
    static Quaternion Euler(Vector3 angles) { return Euler(angles.x, angles.y, angles.z); }
    /// Euler angles in degrees, each in [0, 360), such that Euler(EulerAngles()) is this rotation.
    Vector3 EulerAngles() const;
    /// Replaces this rotation by Euler(angles).
    void SetEulerAngles(Vector3 angles) { *this = Euler(angles); }
    /// Rotation by angle degrees about axis (normalised here; a zero axis gives identity).
    static Quaternion AngleAxis(float angle, Vector3 axis);
    /// Angle in degrees [0, 360] and unit axis of this rotation; identity gives 0 about X.
    void ToAngleAxis(float& angle, Vector3& axis) const;
    /// Rotation whose forward (Z) points along forward and whose up (Y) is as near up as possible;
    /// identity for a zero forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::Up());
    /// Replaces this rotation by LookRotation(view, up).
    void SetLookRotation(Vector3 view, Vector3 up = Vector3::Up()) { *this = LookRotation(view, up); }
    /// Shortest rotation taking direction from onto direction to.
    static Quaternion FromToRotation(Vector3 fromDirection, Vector3 toDirection);
    /// Replaces this rotation by FromToRotation(from, to).
    void SetFromToRotation(Vector3 from, Vector3 to) { *this = FromToRotation(from, to); }

    /// Spherical interpolation the short way, t clamped to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    /// Spherical interpolation the short way, extrapolating outside [0, 1].
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    /// Normalised linear interpolation the short way, t clamped to [0, 1] (cheaper than Slerp).
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    /// Normalised linear interpolation the short way, extrapolating outside [0, 1].
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    /// Turns from towards to by at most maxDegreesDelta.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
    /// The opposite rotation.
    static Quaternion Inverse(Quaternion rotation);
    /// Angle in degrees between two rotations, [0, 180].
    static float Angle(Quaternion a, Quaternion b);
    /// Four-component dot product.
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    /// The quaternion scaled to unit length; identity when (near) zero.
    static Quaternion Normalize(Quaternion q);
    /// Scales this to unit length; identity when (near) zero.
    void Normalize() { *this = Normalize(*this); }
    /// This quaternion at unit length.
    Quaternion Normalized() const { return Normalize(*this); }

    /// Applies b first, then a.
    friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    /// Rotates the point.
    friend constexpr Vector3 operator*(Quaternion q, Vector3 v) {
        // v + 2w (u x v) + 2 u x (u x v), with u the vector part.
        const Vector3 u{q.x, q.y, q.z};
        const Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * q.w + Vector3::Cross(u, t);
    }
    constexpr Quaternion& operator*=(Quaternion o) { return *this = *this * o; }
    /// Same rotation when the dot product exceeds 0.999999 (q and -q compare unequal).
    friend constexpr bool operator==(Quaternion a, Quaternion b) { return Dot(a, b) > 1.0f - kEpsilon; }
    friend constexpr bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }
};

}  // namespace engine
