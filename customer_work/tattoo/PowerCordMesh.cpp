/*
 * Turns a chain of points into a tube mesh. The constructor fixes the topology and texture
 * coordinates for one point count; after that UpdatePoints has CalcNormals compute a frame per
 * point, places a ring of vertices round each point and uploads the positions. Ring j occupies
 * vertices j * m to j * m + m - 1, and the texture coordinates, the indices and the positions must
 * all keep to that layout.
 */
#include "customer_work/tattoo/PowerCordMesh.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"

namespace Game {

using engine::Vector3;

namespace {

// Below this squared length two points (or two frames) are taken as one: reflecting through a zero vector
// would divide by zero, so the frame is carried over unchanged.
constexpr float kDegenerateSqr = 1e-12f;

// Mirrors v in the plane perpendicular to axis. The axis need not be unit length, as axisSqr
// divides its length out: v (1, 1, 0) with axis (2, 0, 0) and axisSqr 4 gives (-1, 1, 0).
Vector3 Reflect(Vector3 v, Vector3 axis, float axisSqr) { return v - axis * (2.0f / axisSqr * Vector3::Dot(axis, v)); }

}  // namespace

// Members are initialised in their declaration order, so the two counts must stay declared before
// the arrays that are sized from them.
PowerCordMesh::PowerCordMesh(std::span<const Vector3> points, int cylinderResolution, float meshThickness)
    : _value(std::make_shared<engine::Mesh>("PowerCord")),
      _pointsAmount(static_cast<int>(points.size())),
      _resolutionU(cylinderResolution > 0 ? cylinderResolution : 1),
      _thickness(meshThickness),
      _vertices(static_cast<std::size_t>(_pointsAmount * _resolutionU)),
      _uvs(_vertices.size()),
      _triangles(static_cast<std::size_t>(CalculateTrianglesArraySize())),
      _pathVertices(static_cast<std::size_t>(_pointsAmount)) {
    const int m = _resolutionU;
    for (int j = 0; j < _pointsAmount; ++j)
        for (int k = 0; k < m; ++k)
            _uvs[static_cast<std::size_t>(j * m + k)] = Vector3(0.0f, static_cast<float>(j) / _pointsAmount, 0.0f);
    std::size_t t = 0;
    for (int j = 0; j + 1 < _pointsAmount; ++j)
        for (int k = 0; k < m; ++k) {
            // Wraps the last vertex of a ring to the first, closing the tube without a duplicate
            // seam. With m = 5, j = 0 and k = 4 the indices are 4, 0, 9 and 0, 5, 9.
            const int next = (k + 1) % m;
            for (int index : {j * m + k, j * m + next, (j + 1) * m + k, j * m + next, (j + 1) * m + next,
                              (j + 1) * m + k})
                _triangles[t++] = index;
        }
    if (_vertices.size() > 65535) _value->SetIndexFormat(engine::IndexFormat::UInt32);
    // The topology and the texture coordinates never change: only the positions are rewritten per frame.
    _value->SetVertices(_vertices);
    _value->SetTriangles(_triangles, 0);
    _value->SetUVs(0, _uvs);
    UpdatePoints(points);
}

// The guard keeps an empty chain from giving a negative count, which the constructor's cast would
// turn into a huge size.
int PowerCordMesh::CalculateTrianglesArraySize() const {
    return _pointsAmount > 0 ? 6 * _resolutionU * (_pointsAmount - 1) : 0;
}

void PowerCordMesh::CalcNormals(std::span<const Vector3> p, std::span<PathVertex> out) {
    const std::size_t n = p.size();
    if (n < 2) {
        for (PathVertex& v : out) v = {};
        return;
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (i == 0)
            out[i].tangent = (p[1] - p[0]).Normalized();
        else if (i == n - 1)
            out[i].tangent = (p[n - 1] - p[n - 2]).Normalized();
        else
            out[i].tangent = ((p[i + 1] - p[i]).Normalized() + (p[i] - p[i - 1]).Normalized()).Normalized();
    }
    Vector3 r = Vector3::Dot(out[0].tangent, Vector3::Up()) > 0.5f ? Vector3::Back() : Vector3::Up();
    out[0].normal = Vector3::Cross(r, out[0].tangent).Normalized();
    // Two reflections make a rotation: the first mirrors the reference and the previous tangent
    // across the segment, the second brings that mirrored tangent onto the current one. The
    // reference thus turns with the chain without adding twist.
    for (std::size_t i = 1; i < n; ++i) {
        const Vector3 e1 = p[i] - p[i - 1];
        const float c1 = e1.SqrMagnitude();
        Vector3 rL = r, tL = out[i - 1].tangent;
        if (c1 > kDegenerateSqr) {
            rL = Reflect(r, e1, c1);
            tL = Reflect(tL, e1, c1);
        }
        const Vector3 e2 = out[i].tangent - tL;
        const float c2 = e2.SqrMagnitude();
        r = c2 > kDegenerateSqr ? Reflect(rL, e2, c2) : rL;
        out[i].normal = Vector3::Cross(r, out[i].tangent).Normalized();
    }
}

void PowerCordMesh::UpdatePoints(std::span<const Vector3> points) {
    if (static_cast<int>(points.size()) != _pointsAmount) return;  // the arrays are sized for the first chain
    CalcNormals(points, _pathVertices);
    const int m = _resolutionU;
    for (int j = 0; j < _pointsAmount; ++j) {
        const PathVertex& frame = _pathVertices[static_cast<std::size_t>(j)];
        // The normal and b span the plane of the ring. A zero normal makes b zero too, so the ring
        // collapses onto its point.
        const Vector3 b = Vector3::Cross(frame.normal, frame.tangent).Normalized();
        for (int k = 0; k < m; ++k) {
            const float a = 2.0f * engine::Mathf::PI * static_cast<float>(k) / static_cast<float>(m);
            _vertices[static_cast<std::size_t>(j * m + k)] = points[static_cast<std::size_t>(j)] +
                                                             frame.normal * (std::sin(a) * _thickness) +
                                                             b * (std::cos(a) * _thickness);
        }
    }
    // The upload comes first because normals and bounds are derived from the mesh's vertices.
    _value->CopyVertices(_vertices);
    _value->RecalculateNormals();
    _value->RecalculateBounds();
}

}  // namespace Game
