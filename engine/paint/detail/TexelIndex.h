#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/paint/detail/TexelRaster.h"

namespace engine {
class Mesh;
}

namespace engine::detail {

/// The texels of a texture that a mesh covers, each with the object-space surface point under its centre.
/// Built once per (mesh version, texture size) from the mesh's texel raster by rasterising every triangle (bands
/// of rows in parallel), then counting-sorted into a sparse grid over the surface positions, in linear time, so a
/// sphere query visits only the cells it overlaps: a stroke costs in proportion to the texels it touches, not to
/// the texture.
class TexelIndex {
public:
    /// One covered texel.
    using Texel = SurfaceTexel;
    /// What an index is built from.
    using Surface = TexelSurface;

    /// Rasterises the mesh's triangles (sub-mesh -1: all) in the given UV channel; a texel shared by
    /// overlapping triangles belongs to the first one.
    TexelIndex(const Mesh& mesh, int width, int height, int subMesh = -1, int uvChannel = 0);
    /// The same from a raster of the mesh's triangles (which gives the texture size).
    explicit TexelIndex(const TexelRaster& raster);

    int Width() const { return _width; }
    int Height() const { return _height; }
    /// Covered texels, grouped by grid cell.
    const std::vector<Texel>& Texels() const { return _texels; }
    /// Bytes the index holds (texels and cell table).
    std::size_t MemoryBytes() const;
    /// Object-space box around every texel position.
    Vector3 BoundsMin() const { return _min; }
    Vector3 BoundsMax() const { return _max; }

    /// Calls visit(texel) for every texel whose cell overlaps the box [lo, hi]; the caller does the exact test.
    /// Texels are stored cell by cell with x fastest, so each row of cells is one contiguous run.
    template <typename Visit>
    void ForEachInBox(const Vector3& lo, const Vector3& hi, Visit&& visit) const {
        if (_texels.empty()) return;
        const int x0 = std::max(CellCoord(lo.x, 0), 0), x1 = std::min(CellCoord(hi.x, 0), _dims[0] - 1);
        const int y0 = std::max(CellCoord(lo.y, 1), 0), y1 = std::min(CellCoord(hi.y, 1), _dims[1] - 1);
        const int z0 = std::max(CellCoord(lo.z, 2), 0), z1 = std::min(CellCoord(hi.z, 2), _dims[2] - 1);
        if (x0 > x1 || y0 > y1 || z0 > z1) return;
        for (int z = z0; z <= z1; ++z)
            for (int y = y0; y <= y1; ++y) {
                const std::size_t row = (static_cast<std::size_t>(z) * _dims[1] + y) * _dims[0];
                const std::uint32_t end = _cellStart[row + x1 + 1];
                for (std::uint32_t i = _cellStart[row + x0]; i < end; ++i) visit(_texels[i]);
            }
    }

private:
    int CellCoord(float v, int axis) const;
    std::size_t Key(int x, int y, int z) const {
        return (static_cast<std::size_t>(z) * _dims[1] + static_cast<std::size_t>(y)) * _dims[0] +
               static_cast<std::size_t>(x);
    }

    int _width, _height;
    std::vector<Texel> _texels;
    Vector3 _min, _max;
    float _cellSize = 1.0f;
    int _dims[3] = {1, 1, 1};
    std::vector<std::uint32_t> _cellStart;  // texels of cell k are [_cellStart[k], _cellStart[k + 1])
};

}  // namespace engine::detail
