#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

/// Axis-aligned rectangle by corner (x, y) and size; width and height may be negative.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
    /// From corner position and size.
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    /// (0, 0, 0, 0).
    static constexpr Rect Zero() { return {}; }
    /// The rectangle spanning the given edges.
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    /// Left edge (the smaller x when width is negative).
    constexpr float XMin() const { return Mathf::Min(x, x + width); }
    /// Right edge.
    constexpr float XMax() const { return Mathf::Max(x, x + width); }
    /// Bottom edge.
    constexpr float YMin() const { return Mathf::Min(y, y + height); }
    /// Top edge.
    constexpr float YMax() const { return Mathf::Max(y, y + height); }
    /// Moves the left edge, keeping the right one.
    constexpr void SetXMin(float value) {
        const float r = x + width;
        x = value;
        width = r - x;
    }
    /// Moves the right edge, keeping the left one.
    constexpr void SetXMax(float value) { width = value - x; }
    /// Moves the bottom edge, keeping the top one.
    constexpr void SetYMin(float value) {
        const float t = y + height;
        y = value;
        height = t - y;
    }
    /// Moves the top edge, keeping the bottom one.
    constexpr void SetYMax(float value) { height = value - y; }

    /// Corner (x, y).
    constexpr Vector2 Position() const { return {x, y}; }
    /// Moves the corner, keeping the size.
    constexpr void SetPosition(Vector2 p) {
        x = p.x;
        y = p.y;
    }
    /// (width, height).
    constexpr Vector2 Size() const { return {width, height}; }
    /// Resizes from the corner.
    constexpr void SetSize(Vector2 s) {
        width = s.x;
        height = s.y;
    }
    /// Centre point.
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// Moves the rectangle so its centre is c.
    constexpr void SetCenter(Vector2 c) {
        x = c.x - width * 0.5f;
        y = c.y - height * 0.5f;
    }
    /// (XMin, YMin).
    constexpr Vector2 Min() const { return {XMin(), YMin()}; }
    /// (XMax, YMax).
    constexpr Vector2 Max() const { return {XMax(), YMax()}; }

    /// True for points with min <= p < max on both axes.
    constexpr bool Contains(Vector2 p) const { return p.x >= XMin() && p.x < XMax() && p.y >= YMin() && p.y < YMax(); }
    /// Contains for the x and y of a 3D point.
    constexpr bool Contains(Vector3 p) const { return Contains(Vector2(p.x, p.y)); }
    /// True when the interiors overlap.
    constexpr bool Overlaps(const Rect& o) const {
        return o.XMax() > XMin() && o.XMin() < XMax() && o.YMax() > YMin() && o.YMin() < YMax();
    }
    /// The point at normalised coordinates (0..1 each) inside the rectangle.
    static constexpr Vector2 NormalizedToPoint(const Rect& r, Vector2 n) {
        return {Mathf::LerpUnclamped(r.x, r.x + r.width, Mathf::Clamp01(n.x)),
                Mathf::LerpUnclamped(r.y, r.y + r.height, Mathf::Clamp01(n.y))};
    }
    /// Normalised coordinates (clamped to 0..1) of a point relative to the rectangle.
    static constexpr Vector2 PointToNormalized(const Rect& r, Vector2 p) {
        return {Mathf::InverseLerp(r.x, r.x + r.width, p.x), Mathf::InverseLerp(r.y, r.y + r.height, p.y)};
    }

    friend constexpr bool operator==(const Rect& a, const Rect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
    friend constexpr bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }
};

}  // namespace engine
