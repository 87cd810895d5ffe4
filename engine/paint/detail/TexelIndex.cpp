#include "engine/paint/detail/TexelIndex.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <tbb/parallel_for.h>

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

namespace {

// A triangle in texel space, with its box clipped to the texture.
struct TexelTriangle {
    float ax, ay, bx, by, cx, cy, inv;
    int x0, x1, y0, y1;
    std::uint32_t ia, ib, ic;
};

// Rows of texels rasterised together: one band's owner table stays small and bands run in parallel.
constexpr int kBandRows = 16;

}  // namespace

TexelIndex::Surface TexelIndex::Surface::Of(const Mesh& mesh, int subMesh, int uvChannel) {
    Surface s;
    s.vertices = mesh.Vertices();
    s.uvs = mesh.GetUVs3(uvChannel);
    s.indices.assign(mesh.Indices().begin(), mesh.Indices().end());
    const int first = subMesh < 0 ? 0 : subMesh, last = subMesh < 0 ? mesh.SubMeshCount() - 1 : subMesh;
    for (int m = first; m <= last && m < mesh.SubMeshCount(); ++m) {
        const SubMeshDescriptor d = mesh.GetSubMesh(m);
        s.ranges.emplace_back(d.indexStart, d.indexCount);
    }
    return s;
}

TexelIndex::TexelIndex(const Mesh& mesh, int width, int height, int subMesh, int uvChannel)
    : TexelIndex(Surface::Of(mesh, subMesh, uvChannel), width, height) {}

TexelIndex::TexelIndex(const Surface& surface, int width, int height)
    : _width(std::max(width, 0)), _height(std::max(height, 0)) {
    const auto& verts = surface.vertices;
    const auto& uvs = surface.uvs;
    if (uvs.size() != verts.size() || _width == 0 || _height == 0) return;

    // Triangles in mesh order, with the surface area (summed in that order).
    std::vector<TexelTriangle> triangles;
    double area = 0.0;
    const auto& indices = surface.indices;
    for (const auto& [indexStart, indexCount] : surface.ranges) {
        triangles.reserve(triangles.size() + static_cast<std::size_t>(std::max(indexCount, 0)) / 3);
        for (int t = indexStart; t + 2 < indexStart + indexCount; t += 3) {
            const std::uint32_t ia = indices[t], ib = indices[t + 1], ic = indices[t + 2];
            area += 0.5 * Vector3::Cross(verts[ib] - verts[ia], verts[ic] - verts[ia]).Magnitude();
            // Texture-space corners in texels.
            TexelTriangle tri;
            tri.ax = uvs[ia].x * _width, tri.ay = uvs[ia].y * _height;
            tri.bx = uvs[ib].x * _width, tri.by = uvs[ib].y * _height;
            tri.cx = uvs[ic].x * _width, tri.cy = uvs[ic].y * _height;
            const float det = (tri.bx - tri.ax) * (tri.cy - tri.ay) - (tri.by - tri.ay) * (tri.cx - tri.ax);
            if (det == 0.0f || !std::isfinite(det)) continue;
            tri.inv = 1.0f / det;
            tri.x0 = std::max(0, static_cast<int>(std::floor(std::min({tri.ax, tri.bx, tri.cx}))));
            tri.x1 = std::min(_width - 1, static_cast<int>(std::ceil(std::max({tri.ax, tri.bx, tri.cx}))));
            tri.y0 = std::max(0, static_cast<int>(std::floor(std::min({tri.ay, tri.by, tri.cy}))));
            tri.y1 = std::min(_height - 1, static_cast<int>(std::ceil(std::max({tri.ay, tri.by, tri.cy}))));
            if (tri.x0 > tri.x1 || tri.y0 > tri.y1) continue;
            tri.ia = ia, tri.ib = ib, tri.ic = ic;
            triangles.push_back(tri);
        }
    }

    // Each band lists the triangles that reach it, in mesh order (a counting sort by band).
    const int bands = (_height + kBandRows - 1) / kBandRows;
    std::vector<std::uint32_t> bandStart(static_cast<std::size_t>(bands) + 1, 0);
    for (const TexelTriangle& t : triangles)
        for (int b = t.y0 / kBandRows; b <= t.y1 / kBandRows; ++b) ++bandStart[static_cast<std::size_t>(b) + 1];
    for (int b = 0; b < bands; ++b) bandStart[b + 1] += bandStart[b];
    std::vector<std::uint32_t> bandTriangles(bandStart[bands]);
    {
        std::vector<std::uint32_t> fill(bandStart.begin(), bandStart.end() - 1);
        for (std::uint32_t i = 0; i < triangles.size(); ++i)
            for (int b = triangles[i].y0 / kBandRows; b <= triangles[i].y1 / kBandRows; ++b)
                bandTriangles[fill[b]++] = i;
    }

    // Per band, the first triangle to cover a texel owns it. Two parallel passes over the bands: the first counts
    // the texels and bounds their positions, the second writes them, in index order, straight into place.
    auto weights = [](const TexelTriangle& t, int x, int y, float& wa, float& wb, float& wc) {
        const float px = x + 0.5f, py = y + 0.5f;
        // Barycentric weights of the texel centre; inside when all are in [0, 1].
        wb = ((px - t.ax) * (t.cy - t.ay) - (py - t.ay) * (t.cx - t.ax)) * t.inv;
        wc = ((t.bx - t.ax) * (py - t.ay) - (t.by - t.ay) * (px - t.ax)) * t.inv;
        wa = 1.0f - wb - wc;
        return wa >= 0.0f && wb >= 0.0f && wc >= 0.0f;
    };
    // Calls emit(x, y, position) for the band's texels, row by row; `owner` is reused scratch.
    auto rasterise = [&](int b, std::vector<std::uint32_t>& owner, auto&& emit) {
        const int rowStart = b * kBandRows, rowEnd = std::min(_height, rowStart + kBandRows);
        owner.assign(static_cast<std::size_t>(rowEnd - rowStart) * _width, 0);
        for (std::uint32_t k = bandStart[b]; k < bandStart[b + 1]; ++k) {
            const std::uint32_t i = bandTriangles[k];
            const TexelTriangle& t = triangles[i];
            for (int y = std::max(t.y0, rowStart); y <= std::min(t.y1, rowEnd - 1); ++y) {
                std::uint32_t* row = owner.data() + static_cast<std::size_t>(y - rowStart) * _width;
                for (int x = t.x0; x <= t.x1; ++x) {
                    float wa, wb, wc;
                    if (row[x] == 0 && weights(t, x, y, wa, wb, wc)) row[x] = i + 1;
                }
            }
        }
        for (int y = rowStart; y < rowEnd; ++y) {
            const std::uint32_t* row = owner.data() + static_cast<std::size_t>(y - rowStart) * _width;
            for (int x = 0; x < _width; ++x) {
                if (row[x] == 0) continue;
                const TexelTriangle& t = triangles[row[x] - 1];
                float wa, wb, wc;
                weights(t, x, y, wa, wb, wc);
                emit(x, y, verts[t.ia] * wa + verts[t.ib] * wb + verts[t.ic] * wc);
            }
        }
    };
    struct BandSummary {
        std::size_t count = 0;
        Vector3 min, max;
    };
    std::vector<BandSummary> summary(static_cast<std::size_t>(bands));
    tbb::parallel_for(0, bands, [&](int b) {
        thread_local std::vector<std::uint32_t> owner;
        BandSummary& s = summary[static_cast<std::size_t>(b)];
        rasterise(b, owner, [&s](int, int, const Vector3& p) {
            s.min = s.count == 0 ? p : Vector3::Min(s.min, p);
            s.max = s.count == 0 ? p : Vector3::Max(s.max, p);
            ++s.count;
        });
    });
    std::vector<std::size_t> bandOffset(static_cast<std::size_t>(bands) + 1, 0);
    bool any = false;
    for (int b = 0; b < bands; ++b) {
        const BandSummary& s = summary[static_cast<std::size_t>(b)];
        bandOffset[b + 1] = bandOffset[b] + s.count;
        if (s.count == 0) continue;
        _min = any ? Vector3::Min(_min, s.min) : s.min;
        _max = any ? Vector3::Max(_max, s.max) : s.max;
        any = true;
    }
    const std::size_t total = bandOffset[bands];
    if (total == 0) return;

    // Cells sized so that an average occupied cell holds a couple of dozen texels of surface.
    _cellSize = static_cast<float>(std::sqrt(kTexelsPerCell * std::max(area, 1e-12) / total));
    const Vector3 extent = _max - _min;
    const float largest = std::max({extent.x, extent.y, extent.z});
    if (!(_cellSize > 0.0f) || largest / _cellSize > kMaxCellsPerAxis)
        _cellSize = std::max(largest, 1e-6f) / kMaxCellsPerAxis;
    for (int a = 0; a < 3; ++a)
        _dims[a] = std::max(1, std::min(kMaxCellsPerAxis, static_cast<int>(extent[a] / _cellSize) + 1));

    std::unique_ptr<Texel[]> texels(new Texel[total]);
    std::unique_ptr<std::uint32_t[]> keys(new std::uint32_t[total]);
    tbb::parallel_for(0, bands, [&](int b) {
        thread_local std::vector<std::uint32_t> owner;
        std::size_t at = bandOffset[static_cast<std::size_t>(b)];
        rasterise(b, owner, [&](int x, int y, const Vector3& p) {
            texels[at] = {p, y * _width + x};
            const int cx = std::clamp(CellCoord(p.x, 0), 0, _dims[0] - 1),
                      cy = std::clamp(CellCoord(p.y, 1), 0, _dims[1] - 1),
                      cz = std::clamp(CellCoord(p.z, 2), 0, _dims[2] - 1);
            keys[at] = static_cast<std::uint32_t>(Key(cx, cy, cz));
            ++at;
        });
    });

    // A counting sort by cell, stable, so each cell keeps its texels in index order.
    const std::size_t cellCount = static_cast<std::size_t>(_dims[0]) * _dims[1] * _dims[2];
    _cellStart.assign(cellCount + 1, 0);
    for (std::size_t i = 0; i < total; ++i) ++_cellStart[keys[i] + 1];
    for (std::size_t k = 0; k < cellCount; ++k) _cellStart[k + 1] += _cellStart[k];
    _texels.resize(total);
    std::vector<std::uint32_t> fill(_cellStart.begin(), _cellStart.end() - 1);
    for (std::size_t i = 0; i < total; ++i) _texels[fill[keys[i]]++] = texels[i];
}

std::size_t TexelIndex::MemoryBytes() const {
    return sizeof(*this) + _texels.capacity() * sizeof(Texel) + _cellStart.capacity() * sizeof(std::uint32_t);
}

}  // namespace engine::detail
