/*
 * Relates points to triangles and refits boxes after an affine transform, without keeping state.
 * The triangle functions work from dot products with edges leaving corner a, so no plane normal is
 * needed.
 */
#include "engine/math/Geometry.h"

#include <cmath>

namespace engine {

Vector3 Geometry::Barycentric(Vector3 p, Vector3 a, Vector3 b, Vector3 c) {
    // Solves p - a = v * v0 + w * v1 by Cramer's rule. Any offset of p along the normal drops out
    // of the dot products.
    Vector3 v0 = b - a, v1 = c - a, v2 = p - a;
    float d00 = Vector3::Dot(v0, v0), d01 = Vector3::Dot(v0, v1), d11 = Vector3::Dot(v1, v1);
    float d20 = Vector3::Dot(v2, v0), d21 = Vector3::Dot(v2, v1);
    float denom = d00 * d11 - d01 * d01;
    if (std::fabs(denom) < 1e-20f) return {1, 0, 0};
    float v = (d11 * d20 - d01 * d21) / denom;
    float w = (d00 * d21 - d01 * d20) / denom;
    return {1.0f - v - w, v, w};
}

Vector3 Geometry::ClosestPointOnTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c) {
    // Region tests on the triangle's Voronoi regions.
    Vector3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    Vector3 bp = p - b;
    float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    float vc = d1 * d4 - d3 * d2;
    // Nearest to edge ab. d1 - d3 equals the squared length of ab, so the ratio is how far along
    // the edge p projects.
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    Vector3 cp = p - c;
    float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // Only the interior is left; the three sub-areas become weights that sum to 1.
    float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

Bounds Geometry::TransformBounds(const Bounds& local, const Matrix4x4& m) {
    // Box of the transformed box: the centre moves, the extents grow by the absolute matrix.
    const Vector3 c = m.MultiplyPoint3x4(local.center), e = local.extents;
    // A quarter turn about z takes extents (1, 2, 3) to (2, 1, 3); without the absolute values,
    // negative entries would shrink the box.
    const Vector3 ext(std::fabs(m.m00) * e.x + std::fabs(m.m01) * e.y + std::fabs(m.m02) * e.z,
                      std::fabs(m.m10) * e.x + std::fabs(m.m11) * e.y + std::fabs(m.m12) * e.z,
                      std::fabs(m.m20) * e.x + std::fabs(m.m21) * e.y + std::fabs(m.m22) * e.z);
    return Bounds(c, ext * 2.0f);
}

}  // namespace engine
