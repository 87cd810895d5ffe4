#include "engine/paint/detail/TexelIndex.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Mesh.h"

namespace engine::detail {

namespace {
// Cells at least 1/64 of the mesh so the grid stays small and a brush spans a handful of rows; with more
// texels (a larger texture) cells fill up instead of multiplying, which keeps a stroke's cost in proportion to
// the texels it touches.
constexpr int kMaxCellsPerAxis = 64;
constexpr float kTexelsPerCell = 24.0f;
}  // namespace

int TexelIndex::CellCoord(float v, int axis) const {
    const float base = axis == 0 ? _min.x : (axis == 1 ? _min.y : _min.z);
    const float c = std::floor((v - base) / _cellSize);
    if (!(c > -1.0f)) return -1;  // also catches NaN
    return c >= static_cast<float>(_dims[axis]) ? _dims[axis] : static_cast<int>(c);
}

TexelIndex::TexelIndex(const Mesh& mesh, int width, int height, int subMesh, int uvChannel)
    : _width(std::max(width, 0)), _height(std::max(height, 0)) {
    const auto& verts = mesh.Vertices();
    const auto& uvs = mesh.GetUVs3(uvChannel);
    if (uvs.size() != verts.size() || _width == 0 || _height == 0) return;

    std::vector<std::uint8_t> taken(static_cast<std::size_t>(_width) * _height, 0);
    double area = 0.0;
    const auto& indices = mesh.Indices();
    const int first = subMesh < 0 ? 0 : subMesh, last = subMesh < 0 ? mesh.SubMeshCount() - 1 : subMesh;
    for (int s = first; s <= last && s < mesh.SubMeshCount(); ++s) {
        const SubMeshDescriptor d = mesh.GetSubMesh(s);
        for (int t = d.indexStart; t + 2 < d.indexStart + d.indexCount; t += 3) {
            const std::uint32_t ia = indices[t], ib = indices[t + 1], ic = indices[t + 2];
            area += 0.5 * Vector3::Cross(verts[ib] - verts[ia], verts[ic] - verts[ia]).Magnitude();
            // Texture-space corners in texels.
            const float ax = uvs[ia].x * _width, ay = uvs[ia].y * _height;
            const float bx = uvs[ib].x * _width, by = uvs[ib].y * _height;
            const float cx = uvs[ic].x * _width, cy = uvs[ic].y * _height;
            const float det = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
            if (det == 0.0f || !std::isfinite(det)) continue;
            const float inv = 1.0f / det;
            const int x0 = std::max(0, static_cast<int>(std::floor(std::min({ax, bx, cx}))));
            const int x1 = std::min(_width - 1, static_cast<int>(std::ceil(std::max({ax, bx, cx}))));
            const int y0 = std::max(0, static_cast<int>(std::floor(std::min({ay, by, cy}))));
            const int y1 = std::min(_height - 1, static_cast<int>(std::ceil(std::max({ay, by, cy}))));
            for (int y = y0; y <= y1; ++y) {
                const float py = y + 0.5f;
                for (int x = x0; x <= x1; ++x) {
                    const float px = x + 0.5f;
                    // Barycentric weights of the texel centre; inside when all are in [0, 1].
                    const float wb = ((px - ax) * (cy - ay) - (py - ay) * (cx - ax)) * inv;
                    const float wc = ((bx - ax) * (py - ay) - (by - ay) * (px - ax)) * inv;
                    const float wa = 1.0f - wb - wc;
                    if (wa < 0.0f || wb < 0.0f || wc < 0.0f) continue;
                    const int index = y * _width + x;
                    if (taken[index]) continue;
                    taken[index] = 1;
                    _texels.push_back({verts[ia] * wa + verts[ib] * wb + verts[ic] * wc, index});
                }
            }
        }
    }
    if (_texels.empty()) return;

    _min = _max = _texels[0].position;
    for (const Texel& t : _texels) {
        _min = Vector3::Min(_min, t.position);
        _max = Vector3::Max(_max, t.position);
    }
    // Cells sized so that an average occupied cell holds a couple of dozen texels of surface.
    _cellSize = static_cast<float>(std::sqrt(kTexelsPerCell * std::max(area, 1e-12) / _texels.size()));
    const Vector3 extent = _max - _min;
    const float largest = std::max({extent.x, extent.y, extent.z});
    if (!(_cellSize > 0.0f) || largest / _cellSize > kMaxCellsPerAxis)
        _cellSize = std::max(largest, 1e-6f) / kMaxCellsPerAxis;
    for (int a = 0; a < 3; ++a)
        _dims[a] = std::max(1, std::min(kMaxCellsPerAxis, static_cast<int>(extent[a] / _cellSize) + 1));

    std::vector<std::size_t> keys(_texels.size());
    std::vector<std::uint32_t> order(_texels.size());
    for (std::size_t i = 0; i < _texels.size(); ++i) {
        const Vector3& p = _texels[i].position;
        const int cx = std::clamp(CellCoord(p.x, 0), 0, _dims[0] - 1),
                  cy = std::clamp(CellCoord(p.y, 1), 0, _dims[1] - 1),
                  cz = std::clamp(CellCoord(p.z, 2), 0, _dims[2] - 1);
        keys[i] = Key(cx, cy, cz);
        order[i] = static_cast<std::uint32_t>(i);
    }
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return keys[a] != keys[b] ? keys[a] < keys[b] : _texels[a].index < _texels[b].index;
    });
    std::vector<Texel> sorted(_texels.size());
    for (std::size_t i = 0; i < order.size(); ++i) sorted[i] = _texels[order[i]];
    _texels = std::move(sorted);
    const std::size_t cellCount = static_cast<std::size_t>(_dims[0]) * _dims[1] * _dims[2];
    _cellStart.assign(cellCount + 1, 0);
    for (std::size_t k : keys) ++_cellStart[k + 1];
    for (std::size_t k = 0; k < cellCount; ++k) _cellStart[k + 1] += _cellStart[k];
}

}  // namespace engine::detail
