/*
 * Joins the physics system's wheel list while enabled, and answers contact and pose queries from
 * the state kept since the last step.
 */
#include "engine/physics/WheelCollider.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/detail/PhysicsSystem.h"

namespace engine {

WheelCollider::~WheelCollider() {
    // Get throws when no engine runs, whereas Find returns null, so a wheel can outlive the
    // engine.
    if (auto* system = detail::PhysicsSystem::Find()) system->RemoveWheel(*this);
}

void WheelCollider::OnEnabled() { detail::PhysicsSystem::Get().AddWheel(*this); }

void WheelCollider::OnDisabled() {
    if (auto* system = detail::PhysicsSystem::Find()) system->RemoveWheel(*this);
    _grounded = false;
}

void WheelCollider::DescribeShape(detail::ShapeDesc& out) const {
    out.kind = detail::ShapeDesc::Kind::Sphere;
    out.center = _center;
    out.radius = _radius;
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!_grounded) return false;
    hit = _hit;
    return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform* t = GetTransform();
    const Vector3 origin = t->TransformPoint(_center);
    // The drop is in world units along the up axis: a length of 0.4 with a travel of 0.3 is drawn
    // 0.3 below the centre.
    const float travel = _grounded ? std::clamp(_suspensionLength, 0.0f, _suspensionDistance) : _suspensionDistance;
    position = origin - t->Up() * travel;
    rotation = t->Rotation() * Quaternion::Euler(0, _steerAngle, 0) * Quaternion::AngleAxis(_spin, Vector3::Right());
}

}  // namespace engine
