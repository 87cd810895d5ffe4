#pragma once

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {
class Mesh;
}

namespace engine::detail {

/// The texels of a texture that a mesh covers, each with the object-space surface point under its centre.
/// Built once per (mesh version, texture size) by rasterising every triangle in texture space, then sorted
/// into a sparse grid over the surface positions, so a sphere query visits only the cells it overlaps:
/// a stroke costs in proportion to the texels it touches, not to the texture.
class TexelIndex {
public:
    /// One covered texel.
    struct Texel {
        Vector3 position;    ///< object-space surface point
        std::int32_t index;  ///< y * width + x
    };

    /// Rasterises the mesh's triangles (sub-mesh -1: all) in the given UV channel; a texel shared by
    /// overlapping triangles belongs to the first one.
    TexelIndex(const Mesh& mesh, int width, int height, int subMesh = -1, int uvChannel = 0);

    int Width() const { return _width; }
    int Height() const { return _height; }
    /// Covered texels, grouped by grid cell.
    const std::vector<Texel>& Texels() const { return _texels; }
    /// Object-space box around every texel position.
    Vector3 BoundsMin() const { return _min; }
    Vector3 BoundsMax() const { return _max; }

    /// Calls visit(texel) for every texel whose cell overlaps the box [lo, hi]; the caller does the exact test.
    template <typename Visit>
    void ForEachInBox(const Vector3& lo, const Vector3& hi, Visit&& visit) const {
        if (_texels.empty()) return;
        const int x0 = CellCoord(lo.x, 0), x1 = CellCoord(hi.x, 0);
        const int y0 = CellCoord(lo.y, 1), y1 = CellCoord(hi.y, 1);
        const int z0 = CellCoord(lo.z, 2), z1 = CellCoord(hi.z, 2);
        if (x1 < 0 || y1 < 0 || z1 < 0 || x0 >= _dims[0] || y0 >= _dims[1] || z0 >= _dims[2]) return;
        for (int z = std::max(z0, 0); z <= std::min(z1, _dims[2] - 1); ++z)
            for (int y = std::max(y0, 0); y <= std::min(y1, _dims[1] - 1); ++y)
                for (int x = std::max(x0, 0); x <= std::min(x1, _dims[0] - 1); ++x) {
                    const auto it = _cells.find(Key(x, y, z));
                    if (it == _cells.end()) continue;
                    for (std::uint32_t i = it->second.first; i < it->second.second; ++i) visit(_texels[i]);
                }
    }

private:
    int CellCoord(float v, int axis) const;
    std::uint64_t Key(int x, int y, int z) const {
        return (static_cast<std::uint64_t>(z) * _dims[1] + static_cast<std::uint64_t>(y)) * _dims[0] + static_cast<std::uint64_t>(x);
    }

    int _width, _height;
    std::vector<Texel> _texels;
    Vector3 _min, _max;
    float _cellSize = 1.0f;
    int _dims[3] = {1, 1, 1};
    std::unordered_map<std::uint64_t, std::pair<std::uint32_t, std::uint32_t>> _cells;
};

}  // namespace engine::detail
