#pragma once

#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"

namespace engine {

/// Integer rectangle by corner (x, y) and size (pixel regions, grid areas).
struct RectInt {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr RectInt() = default;
    constexpr RectInt(int x_, int y_, int width_, int height_) : x(x_), y(y_), width(width_), height(height_) {}
    /// From corner position and size.
    constexpr RectInt(Vector2Int position, Vector2Int size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    /// Left edge.
    constexpr int XMin() const { return Mathf::Min(x, x + width); }
    /// Right edge (exclusive).
    constexpr int XMax() const { return Mathf::Max(x, x + width); }
    /// Bottom edge.
    constexpr int YMin() const { return Mathf::Min(y, y + height); }
    /// Top edge (exclusive).
    constexpr int YMax() const { return Mathf::Max(y, y + height); }
    /// Corner (x, y).
    constexpr Vector2Int Position() const { return {x, y}; }
    /// (width, height).
    constexpr Vector2Int Size() const { return {width, height}; }
    /// (XMin, YMin).
    constexpr Vector2Int Min() const { return {XMin(), YMin()}; }
    /// (XMax, YMax).
    constexpr Vector2Int Max() const { return {XMax(), YMax()}; }
    /// Centre point.
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    /// True for cells with min <= p < max on both axes.
    constexpr bool Contains(Vector2Int p) const {
        return p.x >= XMin() && p.x < XMax() && p.y >= YMin() && p.y < YMax();
    }
    /// True when the interiors overlap.
    constexpr bool Overlaps(const RectInt& o) const {
        return o.XMin() < XMax() && o.XMax() > XMin() && o.YMin() < YMax() && o.YMax() > YMin();
    }
    /// Shrinks this rectangle to lie inside bounds.
    constexpr void ClampToBounds(const RectInt& bounds) {
        const int x0 = Mathf::Clamp(XMin(), bounds.XMin(), bounds.XMax());
        const int y0 = Mathf::Clamp(YMin(), bounds.YMin(), bounds.YMax());
        const int x1 = Mathf::Clamp(XMax(), bounds.XMin(), bounds.XMax());
        const int y1 = Mathf::Clamp(YMax(), bounds.YMin(), bounds.YMax());
        x = x0;
        y = y0;
        width = x1 - x0;
        height = y1 - y0;
    }
    /// Every cell inside, row by row from the bottom-left.
    std::vector<Vector2Int> AllPositionsWithin() const {
        std::vector<Vector2Int> cells;
        for (int j = YMin(); j < YMax(); ++j)
            for (int i = XMin(); i < XMax(); ++i) cells.push_back({i, j});
        return cells;
    }

    friend constexpr bool operator==(const RectInt& a, const RectInt& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
    friend constexpr bool operator!=(const RectInt& a, const RectInt& b) { return !(a == b); }
};

}  // namespace engine
