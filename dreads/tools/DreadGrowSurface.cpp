/*
 * Copies the mesh at creation and answers closest-point and ray queries by walking its triangles.
 * World queries are taken into local space, solved there and carried back, so moving the object
 * needs no rebuild. Closest points and ray hits both end in barycentric weights, which blend the
 * corner positions and normals. The ray path uses planes prepared in OnCreated, so that must have
 * run before a raycast. While enabled, the surface is listed in the registry, where tools find it.
 */
#include "dreads/tools/DreadGrowSurface.h"

#include <bit>
#include <limits>
#include <stdexcept>

#include "dreads/stem/DreadRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"

namespace Game {

using engine::Vector2;
using engine::Vector3;

void DreadGrowSurface::OnCreated() {
    if (!surfaceMesh) {
        engine::Log::Error("DreadGrowSurface on " + GetGameObject()->Name() + " has no surface mesh", this);
        return;
    }
    _meshIndices = surfaceMesh->GetTriangles(0);
    _meshVertices = surfaceMesh->Vertices();
    _meshNormals = surfaceMesh->Normals();
    // Queries index normals with vertex indices, so a mesh with missing or mismatched normals gets
    // zero vectors to keep those reads in range.
    if (_meshNormals.size() != _meshVertices.size()) _meshNormals.assign(_meshVertices.size(), Vector3::Zero());
    _isectTriDataArray = ComputeIsectTriDataArray(_meshIndices, _meshVertices);
}

void DreadGrowSurface::OnEnabled() {
    _dreadRegistry = DreadRegistry::RequireInstance();
    _dreadRegistry->RegisterGrowSurface(this);
}

void DreadGrowSurface::OnDisabled() {
    if (_dreadRegistry) _dreadRegistry->DeregisterGrowSurface(this);
    _dreadRegistry.Reset();
}

std::pair<Vector3, Vector3> DreadGrowSurface::EvalClosestPointOnSurface(Vector3 point) const {
    const engine::Transform* frame = GetTransform();
    const Vector3 local = frame->InverseTransformPoint(point);
    float best = std::numeric_limits<float>::infinity();
    // With no triangles, the query point itself comes back, along with a zero normal.
    Vector3 bestPoint = local, bestNormal = Vector3::Zero();
    for (std::size_t i = 0; i + 2 < _meshIndices.size(); i += 3) {
        const int ia = _meshIndices[i], ib = _meshIndices[i + 1], ic = _meshIndices[i + 2];
        const Vector3 a = _meshVertices[ia], b = _meshVertices[ib], c = _meshVertices[ic];
        const Vector2 vw = EvalClosestPointBarCordOnTriangle(a, b, c, local);
        const float u = 1.0f - vw.x - vw.y;
        const Vector3 q = b * vw.x + c * vw.y + a * u;
        const float d = (local - q).SqrMagnitude();
        // The strict comparison keeps the earlier triangle on a tie, for instance on a shared
        // edge.
        if (d < best) {
            best = d;
            bestPoint = q;
            bestNormal = _meshNormals[ib] * vw.x + _meshNormals[ic] * vw.y + _meshNormals[ia] * u;
        }
    }
    return {frame->TransformPoint(bestPoint), frame->TransformDirection(bestNormal).Normalized()};
}

// Tests the corners first, then the edges, then the face. For a = (0,0,0), b = (1,0,0), c =
// (0,1,0) and p = (0.25, 0.25, 1), no corner or edge claims p; va = 0.5 and vb = vc = 0.25, so the
// weights are (0.25, 0.25).
Vector2 DreadGrowSurface::EvalClosestPointBarCordOnTriangle(Vector3 a, Vector3 b, Vector3 c, Vector3 p) {
    const Vector3 ab = b - a, ac = c - a, ap = p - a;
    const float k1 = Vector3::Dot(ab, ap), k2 = Vector3::Dot(ac, ap);
    if (k1 <= 0.0f && k2 <= 0.0f) return {0, 0};
    const Vector3 bp = p - b;
    const float k3 = Vector3::Dot(ab, bp), k4 = Vector3::Dot(ac, bp);
    if (k3 >= 0.0f && k4 <= k3) return {1, 0};
    const Vector3 cp = p - c;
    const float k5 = Vector3::Dot(ab, cp), k6 = Vector3::Dot(ac, cp);
    if (k6 >= 0.0f && k5 <= k6) return {0, 1};
    const float vc = k1 * k4 - k3 * k2;
    // vc is the scaled weight of c; at zero or below, p lies beyond edge ab. The divisor k1 - k3
    // equals the squared length of ab, so the quotient is the fraction of the way from a to b.
    if (vc <= 0.0f && k1 >= 0.0f && k3 <= 0.0f) return {k1 / (k1 - k3), 0};
    const float vb = k5 * k2 - k1 * k6;
    if (vb <= 0.0f && k2 >= 0.0f && k6 <= 0.0f) return {0, k2 / (k2 - k6)};
    const float va = k3 * k6 - k5 * k4;
    if (va <= 0.0f && k4 - k3 >= 0.0f && k5 - k6 >= 0.0f) {
        // u is the fraction of the way from b to c. In the triangle above, p = (1, 1, 0) gives 1 /
        // (1 + 1) = 0.5, the middle of the edge.
        const float u = (k4 - k3) / ((k4 - k3) + (k5 - k6));
        return {1.0f - u, u};
    }
    const float denom = 1.0f / (va + vb + vc);
    return {vb * denom, vc * denom};
}

Vector3 DreadGrowSurface::EvalClosestPointOnTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c) {
    const Vector2 vw = EvalClosestPointBarCordOnTriangle(a, b, c, p);
    return a * (1.0f - vw.x - vw.y) + b * vw.x + c * vw.y;
}

// Keeps the weights multiplied by det so that a miss costs no division. For the unit triangle and
// a ray from (0.2, 0.3, 2) along -z, det = -1, up = -0.2, vp = -0.3 and wp = -0.5; the signs
// agree, so it hits at distance 2 with weights (0.2, 0.3).
bool DreadGrowSurface::IsectTriangle(const IsectTriData& tri, const engine::Ray& ray, float& hitDist, Vector2& hitUv) {
    const float det = Vector3::Dot(ray.direction, tri.n0);
    const float tp = tri.d0 - Vector3::Dot(ray.origin, tri.n0);
    const Vector3 pp = ray.origin * det + ray.direction * tp;
    const float up = Vector3::Dot(pp, tri.n1) + det * tri.d1;
    const float vp = Vector3::Dot(pp, tri.n2) + det * tri.d2;
    const float wp = det - up - vp;
    const bool su = std::signbit(up), sv = std::signbit(vp), sw = std::signbit(wp);
    // Either shared sign is accepted, so both sides of a triangle can be hit. A det of zero means
    // a ray parallel to the plane, or a triangle without area.
    if (su != sv || sv != sw || det == 0.0f) return false;
    hitUv = Vector2(up / det, vp / det);
    hitDist = tp / det;
    return true;
}

bool DreadGrowSurface::EvalMeshRaycastLocal(const engine::Ray& ray, float& hitDist, Vector3& hitPosition,
                                            Vector3& hitNormal) const {
    const IsectTriData* best = nullptr;
    Vector2 bestUv;
    float bestDist = std::numeric_limits<float>::infinity();
    for (const auto& tri : _isectTriDataArray) {
        float d = 0.0f;
        Vector2 uv;
        // The hit test must stay on the left, since d is written only on a hit.
        if (IsectTriangle(tri, ray, d, uv) && d < bestDist) {
            bestDist = d;
            bestUv = uv;
            best = &tri;
        }
    }
    if (!best) return false;
    hitDist = bestDist;
    hitPosition = best->EvalBarycentricValue(_meshVertices, bestUv);
    hitNormal = best->EvalBarycentricValue(_meshNormals, bestUv);
    return true;
}

bool DreadGrowSurface::EvalMeshRaycast(const engine::Ray& ray, float& hitDist, Vector3& hitPosition,
                                       Vector3& hitNormal) const {
    const engine::Transform* frame = GetTransform();
    engine::Ray local;
    local.origin = frame->InverseTransformPoint(ray.origin);
    local.direction = frame->InverseTransformDirection(ray.direction).Normalized();
    float d = 0.0f;
    Vector3 p, n;
    if (!EvalMeshRaycastLocal(local, d, p, n)) return false;
    hitPosition = frame->TransformPoint(p);
    hitNormal = frame->TransformDirection(n).Normalized();
    hitDist = frame->LocalToWorldMatrix().MultiplyVector(Vector3(d, 0, 0)).x;
    return true;
}

std::vector<DreadGrowSurface::IsectTriData> DreadGrowSurface::ComputeIsectTriDataArray(
        std::span<const int> triIndices, std::span<const Vector3> positions) {
    // Checked up front because the loop reads three indices at a time and would run past the end
    // on a partial triangle.
    if (triIndices.size() % 3 != 0)
        throw std::invalid_argument("Triangle indices array length is not a multiple of three.");
    std::vector<IsectTriData> out;
    out.reserve(triIndices.size() / 3);
    for (std::size_t i = 0; i < triIndices.size(); i += 3)
        out.push_back(ComputeIsectTriData(positions, triIndices[i], triIndices[i + 1], triIndices[i + 2]));
    return out;
}

DreadGrowSurface::IsectTriData DreadGrowSurface::ComputeIsectTriData(std::span<const Vector3> positions, int idx0,
                                                                     int idx1, int idx2) {
    IsectTriData t;
    t.idx0 = idx0;
    t.idx1 = idx1;
    t.idx2 = idx2;
    const Vector3 p0 = positions[idx0];
    const Vector3 e1 = positions[idx1] - p0, e2 = positions[idx2] - p0;
    t.n0 = Vector3::Cross(e1, e2);
    t.d0 = Vector3::Dot(p0, t.n0);
    const float len2 = t.n0.SqrMagnitude();
    // A triangle without area keeps zero planes. Its n0 is zero too, so det is zero for any ray
    // and it is never hit.
    if (len2 > 0.0f) {
        // Dividing by the squared length scales the plane so that n1 · p + d1 is the weight of
        // idx1 directly: 0 at p0 and 1 at the idx1 corner. n2 does the same for idx2.
        t.n1 = Vector3::Cross(e2, t.n0) / len2;
        t.n2 = Vector3::Cross(t.n0, e1) / len2;
    }
    t.d1 = -Vector3::Dot(t.n1, p0);
    t.d2 = -Vector3::Dot(t.n2, p0);
    return t;
}

}  // namespace Game
