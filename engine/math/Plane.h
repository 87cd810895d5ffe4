#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

/// Infinite plane: the points p with Dot(normal, p) + distance == 0.
struct Plane {
    Vector3 normal = Vector3::Up();  ///< unit length
    float distance = 0.0f;           ///< signed distance from the plane to the origin, along -normal

    constexpr Plane() = default;
    /// Plane with the given normal (normalised here) and distance.
    Plane(Vector3 inNormal, float d) : normal(inNormal.Normalized()), distance(d) {}
    /// Plane with the given normal (normalised here) through inPoint.
    Plane(Vector3 inNormal, Vector3 inPoint) { SetNormalAndPosition(inNormal, inPoint); }
    /// Plane through three points, facing the side from which a, b, c run clockwise.
    Plane(Vector3 a, Vector3 b, Vector3 c) { Set3Points(a, b, c); }

    /// Replaces the plane by the one with this normal through inPoint.
    void SetNormalAndPosition(Vector3 inNormal, Vector3 inPoint) {
        normal = inNormal.Normalized();
        distance = -Vector3::Dot(normal, inPoint);
    }
    /// Replaces the plane by the one through three points.
    void Set3Points(Vector3 a, Vector3 b, Vector3 c) {
        normal = Vector3::Cross(b - a, c - a).Normalized();
        distance = -Vector3::Dot(normal, a);
    }
    /// Turns the plane to face the other way.
    void Flip() {
        normal = -normal;
        distance = -distance;
    }
    /// The plane facing the other way.
    Plane Flipped() const {
        Plane p = *this;
        p.Flip();
        return p;
    }
    /// Moves the plane by translation.
    void Translate(Vector3 translation) { distance -= Vector3::Dot(normal, translation); }
    /// The plane moved by translation.
    static Plane Translate(Plane plane, Vector3 translation) {
        plane.Translate(translation);
        return plane;
    }

    /// Signed distance of point from the plane, positive on the normal's side.
    constexpr float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(normal, point) + distance; }
    /// True when point is on the normal's side.
    constexpr bool GetSide(Vector3 point) const { return GetDistanceToPoint(point) > 0.0f; }
    /// True when both points are on the same side.
    constexpr bool SameSide(Vector3 a, Vector3 b) const { return GetSide(a) == GetSide(b); }
    /// The point of the plane nearest to point.
    constexpr Vector3 ClosestPointOnPlane(Vector3 point) const { return point - normal * GetDistanceToPoint(point); }
    /// Distance along the ray to the plane; false when parallel or behind (enter is then 0, or the
    /// negative distance behind the origin).
    bool Raycast(const Ray& ray, float& enter) const {
        const float vdot = Vector3::Dot(ray.direction, normal);
        const float ndot = -Vector3::Dot(ray.origin, normal) - distance;
        if (Mathf::Approximately(vdot, 0.0f)) {
            enter = 0.0f;
            return false;
        }
        enter = ndot / vdot;
        return enter > 0.0f;
    }
};

}  // namespace engine
