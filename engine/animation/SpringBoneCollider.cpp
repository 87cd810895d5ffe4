/*
 * Turns a collider into a world-space shape and pushes spheres out of it. GetWorldShape does the
 * transform work once, and PushOut then needs only that result, so one shape can be tested against
 * many points. Spheres and capsules both end in the same ball test, while a box is solved in its
 * own axes and the result is turned back to world space.
 */
#include "engine/animation/SpringBoneCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

namespace {

// Any value other than 0 or 2 gives y, the same fallback that SetDirection uses.
Vector3 AxisOf(int direction) {
    return direction == 0 ? Vector3::Right() : (direction == 2 ? Vector3::Forward() : Vector3::Up());
}

// Pushes a sphere out of a ball around centre (radius r); the point stays where it is when it sits on the centre.
bool PushOutOfBall(Vector3 centre, float r, Vector3& point, float radius) {
    const Vector3 d = point - centre;
    const float reach = r + radius;
    const float sq = d.SqrMagnitude();
    // Touching counts as no overlap. A point within 1e-6 of the centre has no usable direction,
    // and the division below would blow up.
    if (sq >= reach * reach || sq <= 1e-12f) return false;
    // With reach 0.07 and the point 0.035 from the centre, the offset is scaled by 2 and ends
    // exactly at reach.
    point = centre + d * (reach / std::sqrt(sq));
    return true;
}

}  // namespace

SpringBoneCollider::WorldShape SpringBoneCollider::GetWorldShape() const {
    const Transform* t = GetTransform();
    const Vector3 scale = t->LossyScale();
    const Vector3 abs{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    const float largest = std::max({abs.x, abs.y, abs.z});
    WorldShape w;
    w.shape = _shape;
    w.a = t->TransformPoint(_center);
    w.b = w.a;
    w.radius = _radius * largest;
    if (_shape == Shape::Capsule) {
        // The height includes both caps: height 0.2 and radius 0.05 leave 0.05 to each side of the
        // centre. A height below twice the radius gives 0, which makes the capsule a sphere.
        const float half = std::max(0.0f, _height * 0.5f - _radius);
        const Vector3 axis = AxisOf(_direction) * half;
        w.a = t->TransformPoint(_center - axis);
        w.b = t->TransformPoint(_center + axis);
    } else if (_shape == Shape::Box) {
        w.inverseRotation = Quaternion::Inverse(t->Rotation());
        // The inverse rotation carries no scale, so the scale goes into the extents: size 0.1 at
        // scale 2 gives a half extent of 0.1.
        w.halfExtents = Vector3::Scale(Vector3(std::fabs(_size.x), std::fabs(_size.y), std::fabs(_size.z)), abs) * 0.5f;
    }
    return w;
}

bool SpringBoneCollider::PushOut(const WorldShape& shape, Vector3& point, float radius) {
    switch (shape.shape) {
        case Shape::Sphere:
            return PushOutOfBall(shape.a, shape.radius, point, radius);
        case Shape::Capsule: {
            const Vector3 ab = shape.b - shape.a;
            const float lengthSq = ab.SqrMagnitude();
            // Finds the nearest point on the segment as a fraction from a to b. A segment of zero
            // length uses a and avoids dividing by zero.
            const float t =
                    lengthSq > 0.0f ? std::clamp(Vector3::Dot(point - shape.a, ab) / lengthSq, 0.0f, 1.0f) : 0.0f;
            return PushOutOfBall(shape.a + ab * t, shape.radius, point, radius);
        }
        case Shape::Box: {
            const Vector3 local = shape.inverseRotation * (point - shape.a);
            const Vector3 h = shape.halfExtents;
            const Vector3 closest{std::clamp(local.x, -h.x, h.x), std::clamp(local.y, -h.y, h.y),
                                  std::clamp(local.z, -h.z, h.z)};
            Vector3 moved = local;
            const Vector3 d = local - closest;
            const float sq = d.SqrMagnitude();
            // A gap between the point and its clamped copy means the sphere's centre lies outside
            // the box, so it is pushed away from that closest point.
            if (sq > 1e-12f) {
                if (sq >= radius * radius) return false;
                moved = closest + d * (radius / std::sqrt(sq));
            } else {
                // Inside: leave through the nearest face.
                int axis = 0;
                // Room is the distance to the nearer face on an axis. With half extents 0.1 and
                // local (0.08, 0, -0.02) the rooms are 0.02, 0.1 and 0.08, so x is chosen; a tie
                // keeps the earlier axis.
                float least = h.x - std::fabs(local.x);
                for (int i = 1; i < 3; ++i)
                    if (const float room = h[i] - std::fabs(local[i]); room < least) {
                        least = room;
                        axis = i;
                    }
                // Keeps the side the point is on, with 0 counting as positive. In the example
                // above, a radius of 0.02 puts x at 0.12.
                moved[axis] = (local[axis] < 0.0f ? -1.0f : 1.0f) * (h[axis] + radius);
            }
            point = Quaternion::Inverse(shape.inverseRotation) * moved + shape.a;
            return true;
        }
    }
    return false;
}

}  // namespace engine
