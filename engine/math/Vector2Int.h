/*
 * Holds exact integer positions and bridges them to float vectors. A cell turns into a Vector2
 * implicitly, while the way back goes through a named floor, ceiling or rounding call, so the
 * rounding is visible at the call site. Arithmetic stays in int: SqrMagnitude, and Magnitude and
 * Distance built on it, need x * x + y * y to fit, which holds while both components are within
 * 32767 of zero. The hash at the end relies on the exact equality defined here.
 */
#pragma once

#include <cmath>
#include <cstddef>
#include <functional>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

/// Two-component integer vector (grid cells, pixel coordinates).
struct Vector2Int {
    int x = 0;
    int y = 0;

    constexpr Vector2Int() = default;
    // Not explicit, so a braced pair such as {i, j} works wherever a cell is expected, as in
    // RectInt::AllPositionsWithin.
    constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}
    /// Converts to a float vector.
    constexpr operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }  // NOLINT

    /// (0, 0).
    static constexpr Vector2Int Zero() { return {0, 0}; }
    /// (1, 1).
    static constexpr Vector2Int One() { return {1, 1}; }
    /// (0, 1).
    static constexpr Vector2Int Up() { return {0, 1}; }
    /// (0, -1).
    static constexpr Vector2Int Down() { return {0, -1}; }
    /// (-1, 0).
    static constexpr Vector2Int Left() { return {-1, 0}; }
    /// (1, 0).
    static constexpr Vector2Int Right() { return {1, 0}; }

    /// Component by index 0..1 (unchecked).
    constexpr int& operator[](int i) { return i == 0 ? x : y; }
    /// Component by index 0..1 (unchecked).
    constexpr int operator[](int i) const { return i == 0 ? x : y; }
    /// Sets both components.
    constexpr void Set(int newX, int newY) {
        x = newX;
        y = newY;
    }

    /// Length.
    float Magnitude() const { return std::sqrt(static_cast<float>(SqrMagnitude())); }
    /// Squared length.
    constexpr int SqrMagnitude() const { return x * x + y * y; }
    /// Distance between two cells.
    static float Distance(Vector2Int a, Vector2Int b) { return (a - b).Magnitude(); }
    /// Component-wise minimum.
    static constexpr Vector2Int Min(Vector2Int a, Vector2Int b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    /// Component-wise maximum.
    static constexpr Vector2Int Max(Vector2Int a, Vector2Int b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    /// Component-wise product.
    static constexpr Vector2Int Scale(Vector2Int a, Vector2Int b) { return {a.x * b.x, a.y * b.y}; }
    /// Clamps each component into [min, max].
    constexpr void Clamp(Vector2Int min, Vector2Int max) {
        // Both ends are inclusive, unlike the upper edges in RectInt::Contains: (5, -5) clamped to
        // (0, 0) and (2, 2) becomes (2, 0).
        x = Mathf::Clamp(x, min.x, max.x);
        y = Mathf::Clamp(y, min.y, max.y);
    }
    /// Component-wise floor.
    static Vector2Int FloorToInt(Vector2 v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }
    /// Component-wise ceiling.
    static Vector2Int CeilToInt(Vector2 v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)}; }
    /// Component-wise rounding, halves to even.
    static Vector2Int RoundToInt(Vector2 v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }

    friend constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) { return {a.x - b.x, a.y - b.y}; }
    // Multiplies per component and is not a dot product: (2, 3) * (4, 5) is (8, 15).
    friend constexpr Vector2Int operator*(Vector2Int a, Vector2Int b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vector2Int operator-(Vector2Int a) { return {-a.x, -a.y}; }
    // The factor is an int, so a fraction such as 0.5f would arrive as 0; convert to Vector2 first
    // to scale by fractions.
    friend constexpr Vector2Int operator*(Vector2Int a, int d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2Int operator*(int d, Vector2Int a) { return {a.x * d, a.y * d}; }
    /// Integer division, truncating towards zero.
    friend constexpr Vector2Int operator/(Vector2Int a, int d) { return {a.x / d, a.y / d}; }
    constexpr Vector2Int& operator+=(Vector2Int o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2Int& operator-=(Vector2Int o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Exact comparison, unlike the tolerance in Vector2. Unordered containers need equal keys to
    // have equal hashes, and a tolerance would break that.
    friend constexpr bool operator==(Vector2Int a, Vector2Int b) { return a.x == b.x && a.y == b.y; }
    friend constexpr bool operator!=(Vector2Int a, Vector2Int b) { return !(a == b); }
};

}  // namespace engine

/// Lets cells key unordered containers.
template <>
struct std::hash<engine::Vector2Int> {
    std::size_t operator()(engine::Vector2Int v) const noexcept {
        // Packs x into the high 32 bits and y into the low 32, so (1, 2) and (2, 1) give different
        // values. The casts to unsigned come before widening because a negative y would otherwise
        // sign-extend over the bits of x.
        return std::hash<unsigned long long>{}((static_cast<unsigned long long>(static_cast<unsigned>(v.x)) << 32) ^
                                               static_cast<unsigned>(v.y));
    }
};
