/*
 * Holds the sphere's centre and radius in local units; each setter stores its value before calling
 * ShapeChanged, and DescribeShape hands both out unscaled.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

void SphereCollider::SetCenter(Vector3 center) {
    _center = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void SphereCollider::DescribeShape(detail::ShapeDesc& out) const {
    out.kind = detail::ShapeDesc::Kind::Sphere;
    out.center = _center;
    out.radius = _radius;
}

}  // namespace engine
