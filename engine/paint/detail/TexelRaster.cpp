#include "engine/paint/detail/TexelRaster.h"

#include <cmath>

#include "engine/render/Mesh.h"

namespace engine::detail {

namespace {
// Tile lists may hold this many entries per triangle (plus one per tile) before the tiles grow.
constexpr std::size_t kEntriesPerTriangle = 16;
constexpr int kFirstShift = 3, kLastShift = 14;
}  // namespace

TexelSurface TexelSurface::Of(const Mesh& mesh, int subMesh, int uvChannel) {
    TexelSurface s;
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

TexelRaster::TexelRaster(std::shared_ptr<const TexelSurface> surface, int width, int height)
    : _surface(std::move(surface)), _width(std::max(width, 0)), _height(std::max(height, 0)) {
    const auto& verts = _surface->vertices;
    const auto& uvs = _surface->uvs;
    if (uvs.size() != verts.size() || _width == 0 || _height == 0) return;

    // Triangles in mesh order, with the surface area (summed in that order).
    const auto& indices = _surface->indices;
    for (const auto& [indexStart, indexCount] : _surface->ranges) {
        _triangles.reserve(_triangles.size() + static_cast<std::size_t>(std::max(indexCount, 0)) / 3);
        for (int t = indexStart; t + 2 < indexStart + indexCount; t += 3) {
            const std::uint32_t ia = indices[t], ib = indices[t + 1], ic = indices[t + 2];
            _area += 0.5 * Vector3::Cross(verts[ib] - verts[ia], verts[ic] - verts[ia]).Magnitude();
            // Texture-space corners in texels.
            Triangle tri;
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
            _triangles.push_back(tri);
        }
    }

    // Object-space boxes, grown by a rounding margin: a point is a weighted sum of the corners whose weights
    // may miss 1 by a few units in the last place.
    _boxes.resize(_triangles.size());
    for (std::size_t i = 0; i < _triangles.size(); ++i) {
        const Triangle& t = _triangles[i];
        const Vector3 a = verts[t.ia], b = verts[t.ib], c = verts[t.ic];
        const Vector3 lo = Vector3::Min(Vector3::Min(a, b), c), hi = Vector3::Max(Vector3::Max(a, b), c);
        const float size = std::max(
                {std::fabs(lo.x), std::fabs(lo.y), std::fabs(lo.z), std::fabs(hi.x), std::fabs(hi.y), std::fabs(hi.z)});
        const float m = size * 1e-5f + 1e-30f;
        _boxes[i] = {lo - Vector3(m, m, m), hi + Vector3(m, m, m)};
    }

    // Tile lists: the smallest tiles whose lists stay within a few entries per triangle.
    auto tiles = [this](int shift) {
        return ((static_cast<std::size_t>(_width) + (1u << shift) - 1) >> shift) *
               ((static_cast<std::size_t>(_height) + (1u << shift) - 1) >> shift);
    };
    auto entries = [this](int shift) {
        std::size_t n = 0;
        for (const Triangle& t : _triangles)
            n += static_cast<std::size_t>((t.x1 >> shift) - (t.x0 >> shift) + 1) *
                 static_cast<std::size_t>((t.y1 >> shift) - (t.y0 >> shift) + 1);
        return n;
    };
    _shift = kFirstShift;
    while (_shift < kLastShift && entries(_shift) > kEntriesPerTriangle * _triangles.size() + tiles(_shift)) ++_shift;
    _tilesX = (static_cast<std::size_t>(_width) + (1u << _shift) - 1) >> _shift;
    _tileStart.assign(tiles(_shift) + 1, 0);
    for (const Triangle& t : _triangles)
        for (int ty = t.y0 >> _shift; ty <= t.y1 >> _shift; ++ty)
            for (int tx = t.x0 >> _shift; tx <= t.x1 >> _shift; ++tx) ++_tileStart[ty * _tilesX + tx + 1];
    for (std::size_t k = 0; k + 1 < _tileStart.size(); ++k) _tileStart[k + 1] += _tileStart[k];
    _tileTriangles.resize(_tileStart.back());
    std::vector<std::uint32_t> fill(_tileStart.begin(), _tileStart.end() - 1);
    for (std::uint32_t i = 0; i < _triangles.size(); ++i) {
        const Triangle& t = _triangles[i];
        for (int ty = t.y0 >> _shift; ty <= t.y1 >> _shift; ++ty)
            for (int tx = t.x0 >> _shift; tx <= t.x1 >> _shift; ++tx) _tileTriangles[fill[ty * _tilesX + tx]++] = i;
    }
}

bool TexelRaster::ScanRect(const Triangle& t, const Vector3& lo, const Vector3& hi, int& x0, int& x1, int& y0,
                           int& y1) const {
    x0 = t.x0, x1 = t.x1, y0 = t.y0, y1 = t.y1;
    // Over the triangle's plane the surface point is an affine function of the texel centre (px, py); the box
    // is six half-planes of it. Clip the rectangle of centres by them (in double, with a margin) and keep the
    // texels of what is left, one more on each side.
    const auto& v = _surface->vertices;
    const Vector3 a = v[t.ia], e1 = v[t.ib] - a, e2 = v[t.ic] - a;
    const double inv = t.inv;
    // wb = gbx px + gby py + gb0, wc likewise.
    const double gbx = (double{t.cy} - t.ay) * inv, gby = -(double{t.cx} - t.ax) * inv;
    const double gcx = -(double{t.by} - t.ay) * inv, gcy = (double{t.bx} - t.ax) * inv;
    const double gb0 = -(gbx * t.ax + gby * t.ay), gc0 = -(gcx * t.ax + gcy * t.ay);
    // How far the computed weights may be off: their two products reach the box's area times 1 / det.
    const double weightError = 1e-6 * (1.0 + (x1 - x0 + 2.0) * (y1 - y0 + 2.0) * std::fabs(inv));
    struct Point {
        double x, y;
    };
    Point poly[16], next[16];
    int n = 4;
    poly[0] = {x0 + 0.5, y0 + 0.5}, poly[1] = {x1 + 0.5, y0 + 0.5};
    poly[2] = {x1 + 0.5, y1 + 0.5}, poly[3] = {x0 + 0.5, y1 + 0.5};
    for (int axis = 0; axis < 3 && n > 0; ++axis) {
        const double ex = e1[axis], fx = e2[axis];
        const double px = ex * gbx + fx * gcx, py = ex * gby + fx * gcy, p0 = a[axis] + ex * gb0 + fx * gc0;
        const double margin = (std::fabs(double{a[axis]}) + std::fabs(ex) + std::fabs(fx)) * weightError * 8 + 1e-30;
        if (!std::isfinite(px) || !std::isfinite(py) || !std::isfinite(p0) || !std::isfinite(margin)) return true;
        for (int side = 0; side < 2 && n > 0; ++side) {
            // Keep s * f(p) + c >= 0: f(p) >= lo - margin, then f(p) <= hi + margin.
            const double s = side == 0 ? 1.0 : -1.0;
            const double c = side == 0 ? -(lo[axis] - margin) : hi[axis] + margin;
            int m = 0;
            for (int k = 0; k < n; ++k) {
                const Point& p = poly[k];
                const Point& q = poly[(k + 1) % n];
                const double dp = s * (px * p.x + py * p.y + p0) + c, dq = s * (px * q.x + py * q.y + p0) + c;
                if (dp >= 0) next[m++] = p;
                if ((dp >= 0) != (dq >= 0)) {
                    const double r = dp / (dp - dq);
                    next[m++] = {p.x + (q.x - p.x) * r, p.y + (q.y - p.y) * r};
                }
            }
            n = m;
            std::copy(next, next + n, poly);
        }
    }
    if (n == 0) return false;
    double minX = poly[0].x, maxX = poly[0].x, minY = poly[0].y, maxY = poly[0].y;
    for (int k = 1; k < n; ++k) {
        minX = std::min(minX, poly[k].x), maxX = std::max(maxX, poly[k].x);
        minY = std::min(minY, poly[k].y), maxY = std::max(maxY, poly[k].y);
    }
    x0 = std::max(x0, static_cast<int>(std::floor(minX - 0.5)) - 1);
    x1 = std::min(x1, static_cast<int>(std::ceil(maxX - 0.5)) + 1);
    y0 = std::max(y0, static_cast<int>(std::floor(minY - 0.5)) - 1);
    y1 = std::min(y1, static_cast<int>(std::ceil(maxY - 0.5)) + 1);
    return x0 <= x1 && y0 <= y1;
}

std::size_t TexelRaster::MemoryBytes() const {
    return sizeof(*this) + _triangles.capacity() * sizeof(Triangle) + _boxes.capacity() * sizeof(Box) +
           (_tileStart.capacity() + _tileTriangles.capacity()) * sizeof(std::uint32_t);
}

}  // namespace engine::detail
