/*
 * Stores a box's centre and size, reports each set through ShapeChanged, and hands both values to
 * the physics side in DescribeShape.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

void BoxCollider::SetCenter(Vector3 center) {
    _center = center;
    ShapeChanged();
}

void BoxCollider::SetSize(Vector3 size) {
    _size = size;
    ShapeChanged();
}

void BoxCollider::DescribeShape(detail::ShapeDesc& out) const {
    out.kind = detail::ShapeDesc::Kind::Box;
    out.center = _center;
    out.size = _size;
}

}  // namespace engine
