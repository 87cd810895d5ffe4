#pragma once

#include <span>

#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

/// Spatial helpers: random points, planes and rays, nearest points, component setters and min-max pairs.
/// Directions are normalised only when longer than 1e-5; shorter ones become zero.
class VectorUtils {
public:
    /// A uniform random point on the segment p1..p2 (shared engine generator).
    static engine::Vector3 GetRandomPointOnLine(engine::Vector3 p1, engine::Vector3 p2);
    /// Plane facing along forward through position + forward * distance.
    static engine::Plane CreatePlane(engine::Vector3 position, engine::Vector3 forward, float distance);
    /// CreatePlane at t's world position along its forward axis.
    static engine::Plane CreatePlaneInFrontOfTransform(const engine::Transform& t, float distance);
    /// A random point on the circle of radius around position, in the plane perpendicular to normal;
    /// position itself when normal is (near) zero and no plane is defined.
    static engine::Vector3 RandomPointOnPlane(engine::Vector3 position, engine::Vector3 normal, float radius);
    /// Mean of the vectors; zero for none.
    static engine::Vector3 CenterOfVectors(std::span<const engine::Vector3> vectors);
    /// Nearest point to pnt on the infinite line; linePnt for a zero direction.
    static engine::Vector3 NearestPointOnLine(engine::Vector3 linePnt, engine::Vector3 lineDir, engine::Vector3 pnt);
    /// Nearest point to pnt on the segment start..end.
    static engine::Vector3 NearestPointOnFiniteLine(engine::Vector3 start, engine::Vector3 end, engine::Vector3 pnt);
    /// Ray from start towards end.
    static engine::Ray VectorsToRay(engine::Vector3 start, engine::Vector3 end) {
        return {start, (end - start).Normalized()};
    }
    /// True when the squared distance is below 0.001.
    static bool AlmostEqual(engine::Vector3 a, engine::Vector3 b) { return (a - b).SqrMagnitude() < 0.001f; }
    /// Distance from p to the segment a..b (a segment shorter than about 0.0316 counts as the point a).
    static float DistancePointToLineSegment(engine::Vector3 p, engine::Vector3 a, engine::Vector3 b);
    /// Square of DistancePointToLineSegment.
    static float SqrDistancePointToLineSegment(engine::Vector3 p, engine::Vector3 a, engine::Vector3 b);
    /// The segment point DistancePointToLineSegment measures from.
    static engine::Vector3 ClosestPointOnLineSegment(engine::Vector3 p, engine::Vector3 a, engine::Vector3 b);
    /// True when all three components are exactly 0.
    static bool IsZero(engine::Vector3 v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

    /// v with x replaced.
    static engine::Vector3 SetX(engine::Vector3 v, float x) { return {x, v.y, v.z}; }
    /// v with y replaced.
    static engine::Vector3 SetY(engine::Vector3 v, float y) { return {v.x, y, v.z}; }
    /// v with z replaced.
    static engine::Vector3 SetZ(engine::Vector3 v, float z) { return {v.x, v.y, z}; }
    /// v with x replaced.
    static engine::Vector2 SetX(engine::Vector2 v, float x) { return {x, v.y}; }
    /// v with y replaced.
    static engine::Vector2 SetY(engine::Vector2 v, float y) { return {v.x, y}; }
    /// v with x and y replaced.
    static engine::Vector3 SetXY(engine::Vector3 v, float x, float y) { return {x, y, v.z}; }
    /// v with x and z replaced.
    static engine::Vector3 SetXZ(engine::Vector3 v, float x, float z) { return {x, v.y, z}; }
    /// v with y and z replaced.
    static engine::Vector3 SetYZ(engine::Vector3 v, float y, float z) { return {v.x, y, z}; }

    /// Uniform float in range.x..range.y, both ends included (shared engine generator).
    static float RangedRandom(engine::Vector2 range);
    /// range.x.
    static float RangedMin(engine::Vector2 range) { return range.x; }
    /// range.y.
    static float RangedMax(engine::Vector2 range) { return range.y; }
    /// range.x + (range.y - range.x) * t, t limited to 0..1.
    static float RangedLerp(engine::Vector2 range, float t);
};
