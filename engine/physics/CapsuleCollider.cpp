/*
 * Stores a capsule's dimensions and axis and passes them to the physics side in DescribeShape.
 * Unlike the setters of CharacterController, these call ShapeChanged even when the value stays the
 * same.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

void CapsuleCollider::SetCenter(Vector3 center) {
    _center = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    _direction = direction;
    ShapeChanged();
}

void CapsuleCollider::DescribeShape(detail::ShapeDesc& out) const {
    out.kind = detail::ShapeDesc::Kind::Capsule;
    out.center = _center;
    out.radius = _radius;
    out.height = _height;
    out.direction = _direction;
}

}  // namespace engine
