#pragma once

#include "engine/math/Vector3.h"

namespace engine {

struct Ray;

/// Axis-aligned box by centre and half-size.
struct Bounds {
    Vector3 center;
    Vector3 extents;  ///< half the size on each axis

    constexpr Bounds() = default;
    /// From centre and full size.
    constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

    /// Full size (twice the extents).
    constexpr Vector3 Size() const { return extents * 2.0f; }
    /// Resizes about the centre.
    constexpr void SetSize(Vector3 size) { extents = size * 0.5f; }
    /// Lowest corner.
    constexpr Vector3 Min() const { return center - extents; }
    /// Highest corner.
    constexpr Vector3 Max() const { return center + extents; }
    /// Moves the lowest corner, keeping the highest.
    constexpr void SetMin(Vector3 value) { SetMinMax(value, Max()); }
    /// Moves the highest corner, keeping the lowest.
    constexpr void SetMax(Vector3 value) { SetMinMax(Min(), value); }
    /// Replaces the box by the one spanning min to max.
    constexpr void SetMinMax(Vector3 min, Vector3 max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }

    /// Grows the box to include point.
    constexpr void Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point)); }
    /// Grows the box to include another box.
    constexpr void Encapsulate(const Bounds& b) {
        SetMinMax(Vector3::Min(Min(), b.Min()), Vector3::Max(Max(), b.Max()));
    }
    /// Grows the size by amount on every axis.
    constexpr void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
    /// Grows the size by amount per axis.
    constexpr void Expand(Vector3 amount) { extents += amount * 0.5f; }

    /// True when point is inside or on the surface.
    constexpr bool Contains(Vector3 p) const {
        const Vector3 lo = Min(), hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    /// True when the boxes touch or overlap.
    constexpr bool Intersects(const Bounds& b) const {
        const Vector3 lo = Min(), hi = Max(), blo = b.Min(), bhi = b.Max();
        return lo.x <= bhi.x && hi.x >= blo.x && lo.y <= bhi.y && hi.y >= blo.y && lo.z <= bhi.z && hi.z >= blo.z;
    }
    /// The point of the box nearest to point (point itself when inside).
    constexpr Vector3 ClosestPoint(Vector3 point) const { return Vector3::Min(Vector3::Max(point, Min()), Max()); }
    /// Squared distance from point to the box; 0 inside.
    constexpr float SqrDistance(Vector3 point) const { return (ClosestPoint(point) - point).SqrMagnitude(); }
    /// True when the ray hits the box.
    bool IntersectRay(const Ray& ray) const;
    /// True when the ray hits the box; distance is where it enters (0 when the origin is inside).
    bool IntersectRay(const Ray& ray, float& distance) const;

    friend constexpr bool operator==(const Bounds& a, const Bounds& b) {
        return a.center == b.center && a.extents == b.extents;
    }
    friend constexpr bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }
};

}  // namespace engine
