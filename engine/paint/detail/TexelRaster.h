#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {
class Mesh;
}

namespace engine::detail {

/// One texel a mesh covers, with the object-space surface point under its centre.
struct SurfaceTexel {
    Vector3 position;    ///< object-space surface point
    std::int32_t index;  ///< y * width + x
};

/// What texels are found from: a copy of a mesh's data, so a worker can use it while the mesh changes.
struct TexelSurface {
    std::vector<Vector3> vertices, uvs;
    std::vector<std::uint32_t> indices;
    std::vector<std::pair<int, int>> ranges;  ///< first index and index count of each sub-mesh covered
    /// The data of a mesh's sub-mesh (-1: all) with the given UV channel.
    static TexelSurface Of(const Mesh& mesh, int subMesh = -1, int uvChannel = 0);
};

/// The triangles of a mesh laid out in the texels of one texture size, with a list per tile of texture space of
/// the triangles that reach it. A texel belongs to the first triangle (in mesh order) that covers its centre; the
/// lists find that owner from a handful of triangles, so the texels near a point can be found straight from the
/// triangles, in time for the texels found, while the full texel index is still being built. Built in time linear
/// in the triangles.
class TexelRaster {
public:
    /// A triangle in texel space, with its box clipped to the texture.
    struct Triangle {
        float ax, ay, bx, by, cx, cy, inv;
        int x0, x1, y0, y1;
        std::uint32_t ia, ib, ic;
    };

    TexelRaster(std::shared_ptr<const TexelSurface> surface, int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }
    /// Triangles that cover texels (degenerate ones and ones off the texture left out), in mesh order.
    const std::vector<Triangle>& Triangles() const { return _triangles; }
    /// Surface area of every triangle of the covered sub-meshes, summed in mesh order.
    double Area() const { return _area; }
    /// Bytes the raster holds (its triangles and tile lists; the surface copy not counted).
    std::size_t MemoryBytes() const;

    /// Barycentric weights of the centre of texel (x, y); true when it is inside (all weights in [0, 1]).
    static bool Weights(const Triangle& t, int x, int y, float& wa, float& wb, float& wc) {
        const float px = x + 0.5f, py = y + 0.5f;
        wb = ((px - t.ax) * (t.cy - t.ay) - (py - t.ay) * (t.cx - t.ax)) * t.inv;
        wc = ((t.bx - t.ax) * (py - t.ay) - (t.by - t.ay) * (px - t.ax)) * t.inv;
        wa = 1.0f - wb - wc;
        return wa >= 0.0f && wb >= 0.0f && wc >= 0.0f;
    }
    /// The surface point at the given weights of a triangle.
    Vector3 Position(const Triangle& t, float wa, float wb, float wc) const {
        const auto& v = _surface->vertices;
        return v[t.ia] * wa + v[t.ib] * wb + v[t.ic] * wc;
    }
    /// Calls visit(texel) for every covered texel whose surface point may lie in the object-space box [lo, hi]
    /// (every such texel, and some near it); the caller does the exact test. The texels and their points are
    /// those of the texel index.
    template <typename Visit>
    void ForEachInBox(const Vector3& lo, const Vector3& hi, Visit&& visit) const {
        for (std::uint32_t i = 0; i < _triangles.size(); ++i) {
            const Box& b = _boxes[i];
            if (!(b.hi.x >= lo.x && b.hi.y >= lo.y && b.hi.z >= lo.z && b.lo.x <= hi.x && b.lo.y <= hi.y &&
                  b.lo.z <= hi.z))
                continue;
            const Triangle& t = _triangles[i];
            int x0, x1, y0, y1;
            if (!ScanRect(t, lo, hi, x0, x1, y0, y1)) continue;
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    float wa, wb, wc;
                    if (!Weights(t, x, y, wa, wb, wc) || !OwnedBy(x, y, i)) continue;
                    visit(SurfaceTexel{Position(t, wa, wb, wc), y * _width + x});
                }
        }
    }

private:
    struct Box {
        Vector3 lo, hi;
    };
    // The texels of the triangle's box whose centres may map into [lo, hi] (a superset); false when none.
    bool ScanRect(const Triangle& t, const Vector3& lo, const Vector3& hi, int& x0, int& x1, int& y0, int& y1) const;
    // True when no triangle before i covers texel (x, y), which triangle i covers.
    bool OwnedBy(int x, int y, std::uint32_t i) const {
        const std::size_t tile =
                static_cast<std::size_t>(y >> _shift) * _tilesX + static_cast<std::size_t>(x >> _shift);
        for (std::uint32_t k = _tileStart[tile];; ++k) {
            const std::uint32_t j = _tileTriangles[k];
            if (j == i) return true;
            const Triangle& o = _triangles[j];
            float wa, wb, wc;
            if (x >= o.x0 && x <= o.x1 && y >= o.y0 && y <= o.y1 && Weights(o, x, y, wa, wb, wc)) return false;
        }
    }

    std::shared_ptr<const TexelSurface> _surface;
    int _width, _height;
    double _area = 0.0;
    std::vector<Triangle> _triangles;
    std::vector<Box> _boxes;  // object-space box of each triangle, grown a little for rounding
    int _shift = 3;           // tiles are (1 << _shift) texels square
    std::size_t _tilesX = 0;
    std::vector<std::uint32_t> _tileStart;      // triangles of tile k are [_tileStart[k], _tileStart[k + 1])
    std::vector<std::uint32_t> _tileTriangles;  // in mesh order within each tile
};

}  // namespace engine::detail
