/*
 * Provides integer grid coordinates that widen implicitly to the float Vector3 but come back only
 * through a named floor, ceiling or rounding, so the caller chooses how a fraction is dropped.
 * Arithmetic stays in plain int, and callers must keep sums and products within its range; lengths
 * and distances take a float square root at the end. Equality is exact, unlike Vector3's
 * tolerance, and the hash at the end depends on that: equal cells must give equal hashes to work
 * as keys.
 */
#pragma once

#include <cmath>
#include <cstddef>
#include <functional>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"

namespace engine {

/// Three-component integer vector (voxel cells, grid coordinates).
struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;

    constexpr Vector3Int() = default;
    // The default z lets a two-number list such as {3, 4} stand for the cell (3, 4, 0).
    constexpr Vector3Int(int x_, int y_, int z_ = 0) : x(x_), y(y_), z(z_) {}
    /// Widens a 2D cell with z = 0.
    constexpr Vector3Int(Vector2Int v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit by design
    /// Converts to a float vector.
    constexpr operator Vector3() const {  // NOLINT: implicit by design
        // The casts are required because braces reject a narrowing int to float conversion. Floats
        // hold integers exactly up to 16777216; beyond that, neighbouring cells can convert to the
        // same value.
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }
    /// Drops z.
    explicit constexpr operator Vector2Int() const { return {x, y}; }

    /// (0, 0, 0).
    static constexpr Vector3Int Zero() { return {0, 0, 0}; }
    /// (1, 1, 1).
    static constexpr Vector3Int One() { return {1, 1, 1}; }
    /// (0, 1, 0).
    static constexpr Vector3Int Up() { return {0, 1, 0}; }
    /// (0, -1, 0).
    static constexpr Vector3Int Down() { return {0, -1, 0}; }
    /// (-1, 0, 0).
    static constexpr Vector3Int Left() { return {-1, 0, 0}; }
    /// (1, 0, 0).
    static constexpr Vector3Int Right() { return {1, 0, 0}; }
    /// (0, 0, 1).
    static constexpr Vector3Int Forward() { return {0, 0, 1}; }
    /// (0, 0, -1).
    static constexpr Vector3Int Back() { return {0, 0, -1}; }

    /// Component by index 0..2 (unchecked).
    constexpr int& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    /// Component by index 0..2 (unchecked).
    constexpr int operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    /// Sets all components.
    constexpr void Set(int newX, int newY, int newZ) {
        x = newX;
        y = newY;
        z = newZ;
    }

    /// Length.
    float Magnitude() const { return std::sqrt(static_cast<float>(SqrMagnitude())); }
    /// Squared length.
    constexpr int SqrMagnitude() const { return x * x + y * y + z * z; }
    /// Distance between two cells.
    static float Distance(Vector3Int a, Vector3Int b) { return (a - b).Magnitude(); }
    /// Component-wise minimum.
    static constexpr Vector3Int Min(Vector3Int a, Vector3Int b) {
        // Each axis is chosen separately, so the result may equal neither input: (1, 5, 3) and (2,
        // 3, 4) give (1, 3, 3). Paired with Max, it yields the two corners of the box around both
        // cells.
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    /// Component-wise maximum.
    static constexpr Vector3Int Max(Vector3Int a, Vector3Int b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    /// Component-wise product.
    static constexpr Vector3Int Scale(Vector3Int a, Vector3Int b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    /// Clamps each component into [min, max].
    constexpr void Clamp(Vector3Int min, Vector3Int max) {
        // Axes are limited independently, so min must not exceed max on any of them. With bounds
        // (0, 0, 0) and (3, 3, 3), (-1, 5, 2) becomes (0, 3, 2).
        x = Mathf::Clamp(x, min.x, max.x);
        y = Mathf::Clamp(y, min.y, max.y);
        z = Mathf::Clamp(z, min.z, max.z);
    }
    /// Component-wise floor.
    static Vector3Int FloorToInt(Vector3 v) {
        // Flooring keeps cells equally wide across zero: -0.5 goes to -1 and 0.5 to 0, where a
        // plain cast would put both in cell 0.
        return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
    }
    /// Component-wise ceiling.
    static Vector3Int CeilToInt(Vector3 v) {
        return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y), Mathf::CeilToInt(v.z)};
    }
    /// Component-wise rounding, halves to even.
    static Vector3Int RoundToInt(Vector3 v) {
        // Ties go to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2.
        return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
    }

    friend constexpr Vector3Int operator+(Vector3Int a, Vector3Int b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3Int operator-(Vector3Int a, Vector3Int b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    // Multiplies axis by axis like Scale; it is not a dot product.
    friend constexpr Vector3Int operator*(Vector3Int a, Vector3Int b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    friend constexpr Vector3Int operator-(Vector3Int a) { return {-a.x, -a.y, -a.z}; }
    // The factor is an int, so a fractional float argument loses its fraction before the
    // multiplication: 0.5f becomes 0.
    friend constexpr Vector3Int operator*(Vector3Int a, int d) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3Int operator*(int d, Vector3Int a) { return {a.x * d, a.y * d, a.z * d}; }
    /// Integer division, truncating towards zero.
    friend constexpr Vector3Int operator/(Vector3Int a, int d) { return {a.x / d, a.y / d, a.z / d}; }
    constexpr Vector3Int& operator+=(Vector3Int o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3Int& operator-=(Vector3Int o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    friend constexpr bool operator==(Vector3Int a, Vector3Int b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
    friend constexpr bool operator!=(Vector3Int a, Vector3Int b) { return !(a == b); }
};

}  // namespace engine

/// Lets cells key unordered containers.
template <>
struct std::hash<engine::Vector3Int> {
    std::size_t operator()(engine::Vector3Int v) const noexcept {
        // Going through unsigned gives negative coordinates a well-defined wrapped value before
        // they are mixed.
        std::size_t h = static_cast<unsigned>(v.x);
        // Multiplication binds tighter than ^, so the running hash is scaled first and y is mixed
        // in afterwards. This makes position matter: (0, 0, 1) hashes to 1, but (0, 1, 0) to
        // 19349663. Overflow simply wraps, since size_t is unsigned.
        h = h * 73856093u ^ static_cast<unsigned>(v.y);
        h = h * 19349663u ^ static_cast<unsigned>(v.z);
        return h;
    }
};
