#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"

namespace engine {

/// Integer box by lowest corner and size (voxel and tile regions); max is exclusive.
struct BoundsInt {
    Vector3Int position;
    Vector3Int size;

    constexpr BoundsInt() = default;
    constexpr BoundsInt(Vector3Int position_, Vector3Int size_) : position(position_), size(size_) {}
    constexpr BoundsInt(int x, int y, int z, int sizeX, int sizeY, int sizeZ)
        : position(x, y, z), size(sizeX, sizeY, sizeZ) {}

    /// Lowest corner.
    constexpr Vector3Int Min() const { return Vector3Int::Min(position, position + size); }
    /// Highest corner (exclusive).
    constexpr Vector3Int Max() const { return Vector3Int::Max(position, position + size); }
    /// Centre point.
    constexpr Vector3 Center() const {
        return {position.x + size.x * 0.5f, position.y + size.y * 0.5f, position.z + size.z * 0.5f};
    }
    /// Replaces the box by the one spanning min (inclusive) to max (exclusive).
    constexpr void SetMinMax(Vector3Int min, Vector3Int max) {
        position = min;
        size = max - min;
    }

    /// True for cells with min <= p < max on every axis.
    constexpr bool Contains(Vector3Int p) const {
        const Vector3Int lo = Min(), hi = Max();
        return p.x >= lo.x && p.x < hi.x && p.y >= lo.y && p.y < hi.y && p.z >= lo.z && p.z < hi.z;
    }
    /// Shrinks this box to lie inside bounds.
    constexpr void ClampToBounds(const BoundsInt& bounds) {
        Vector3Int lo = Min(), hi = Max();
        lo.Clamp(bounds.Min(), bounds.Max());
        hi.Clamp(bounds.Min(), bounds.Max());
        SetMinMax(lo, hi);
    }
    /// Every cell inside, x fastest, then y, then z.
    std::vector<Vector3Int> AllPositionsWithin() const {
        std::vector<Vector3Int> cells;
        const Vector3Int lo = Min(), hi = Max();
        for (int k = lo.z; k < hi.z; ++k)
            for (int j = lo.y; j < hi.y; ++j)
                for (int i = lo.x; i < hi.x; ++i) cells.push_back({i, j, k});
        return cells;
    }

    friend constexpr bool operator==(const BoundsInt& a, const BoundsInt& b) {
        return a.position == b.position && a.size == b.size;
    }
    friend constexpr bool operator!=(const BoundsInt& a, const BoundsInt& b) { return !(a == b); }
};

}  // namespace engine
