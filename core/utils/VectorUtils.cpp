/*
 * Implements the geometry helpers as stateless functions; the random ones draw from the shared
 * engine generator, so each call advances it. Most work by normalising a direction and scaling it
 * by a length or a dot product, which makes a zero direction collapse to the starting point. Both
 * segment distance functions go through ClosestPointOnLineSegment and so share its treatment of
 * short segments.
 */
#include "core/utils/VectorUtils.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"

using engine::Vector2;
using engine::Vector3;

Vector3 VectorUtils::GetRandomPointOnLine(Vector3 p1, Vector3 p2) {
    // With p1 equal to p2 the direction is zero and the result is p1.
    const Vector3 d = (p2 - p1).Normalized();
    return p1 + d * engine::Random::Range(0.0f, (p2 - p1).Magnitude());
}

engine::Plane VectorUtils::CreatePlane(Vector3 position, Vector3 forward, float distance) {
    engine::Plane plane;
    plane.normal = forward.Normalized();
    // Points on the plane satisfy dot(normal, point) + distance = 0. For position (0, 0, 1),
    // forward (0, 0, 1) and distance 2, the point is (0, 0, 3) and the stored distance is -3.
    plane.distance = -Vector3::Dot(plane.normal, position + forward * distance);
    return plane;
}

engine::Plane VectorUtils::CreatePlaneInFrontOfTransform(const engine::Transform& t, float distance) {
    return CreatePlane(t.Position(), t.Forward(), distance);
}

Vector3 VectorUtils::RandomPointOnPlane(Vector3 position, Vector3 normal, float radius) {
    // Only the normal's direction matters; a (near) zero normal defines no plane, and drawing until the
    // cross product is non-zero would never end.
    const Vector3 n = normal.Normalized();
    if (IsZero(n)) return position;
    Vector3 w;
    // A unit normal makes a zero cross product vanishingly rare; the bound only guards the loop.
    for (int attempt = 0; attempt < 64; ++attempt) {
        // A cross product with n is perpendicular to n, so w lies in the plane.
        w = Vector3::Cross(engine::Random::InsideUnitSphere(), n);
        if (w != Vector3::Zero()) return position + w.Normalized() * radius;
    }
    // The fallback takes an axis that is not nearly parallel to n, which keeps the cross product
    // away from zero.
    w = Vector3::Cross(std::fabs(n.x) < 0.9f ? Vector3::Right() : Vector3::Up(), n);
    return position + w.Normalized() * radius;
}

Vector3 VectorUtils::CenterOfVectors(std::span<const Vector3> vectors) {
    if (vectors.empty()) return Vector3::Zero();
    Vector3 sum;
    for (const Vector3& v : vectors) sum += v;
    return sum / static_cast<float>(vectors.size());
}

Vector3 VectorUtils::NearestPointOnLine(Vector3 linePnt, Vector3 lineDir, Vector3 pnt) {
    const Vector3 d = lineDir.Normalized();
    return linePnt + d * Vector3::Dot(d, pnt - linePnt);
}

Vector3 VectorUtils::NearestPointOnFiniteLine(Vector3 start, Vector3 end, Vector3 pnt) {
    const Vector3 line = end - start;
    const Vector3 d = line.Normalized();
    // The clamp keeps k between the two ends; for equal ends it is 0 and start is returned.
    const float k = engine::Mathf::Clamp(Vector3::Dot(d, pnt - start), 0.0f, line.Magnitude());
    return start + d * k;
}

Vector3 VectorUtils::ClosestPointOnLineSegment(Vector3 p, Vector3 a, Vector3 b) {
    const Vector3 ab = b - a;
    const float L = ab.SqrMagnitude();
    // L is the squared length, so this also keeps the division below away from zero.
    if (L < 0.001f) return a;
    // u is the fraction along a..b: for p (1, 1, 0), a at the origin and b (2, 0, 0) it is 2 / 4 =
    // 0.5.
    const float u = Vector3::Dot(p - a, ab) / L;
    if (u < 0.0f) return a;
    if (u > 1.0f) return b;
    return a + u * ab;
}

float VectorUtils::DistancePointToLineSegment(Vector3 p, Vector3 a, Vector3 b) {
    return (p - ClosestPointOnLineSegment(p, a, b)).Magnitude();
}

float VectorUtils::SqrDistancePointToLineSegment(Vector3 p, Vector3 a, Vector3 b) {
    return (p - ClosestPointOnLineSegment(p, a, b)).SqrMagnitude();
}

float VectorUtils::RangedRandom(Vector2 range) { return engine::Random::Range(range.x, range.y); }

float VectorUtils::RangedLerp(Vector2 range, float t) { return engine::Mathf::Lerp(range.x, range.y, t); }
