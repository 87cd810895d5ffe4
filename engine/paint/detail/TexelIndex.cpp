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
// Rows of texels rasterised together: one band's owner table stays small and bands run in parallel.
constexpr int kBandRows = 16;
}  // namespace

TexelIndex::TexelIndex(const Mesh& mesh, int width, int height, int subMesh, int uvChannel)
    : TexelIndex(TexelRaster(std::make_shared<const TexelSurface>(TexelSurface::Of(mesh, subMesh, uvChannel)), width,
                             height)) {}

TexelIndex::TexelIndex(const TexelRaster& raster) : _width(raster.Width()), _height(raster.Height()) {
    const auto& triangles = raster.Triangles();
    const double area = raster.Area();
    if (triangles.empty()) return;
    using TexelTriangle = TexelRaster::Triangle;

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
                    if (row[x] == 0 && TexelRaster::Weights(t, x, y, wa, wb, wc)) row[x] = i + 1;
                }
            }
        }
        for (int y = rowStart; y < rowEnd; ++y) {
            const std::uint32_t* row = owner.data() + static_cast<std::size_t>(y - rowStart) * _width;
            for (int x = 0; x < _width; ++x) {
                if (row[x] == 0) continue;
                const TexelTriangle& t = triangles[row[x] - 1];
                float wa, wb, wc;
                TexelRaster::Weights(t, x, y, wa, wb, wc);
                emit(x, y, raster.Position(t, wa, wb, wc));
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
