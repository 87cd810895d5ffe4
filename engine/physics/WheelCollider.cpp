#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsSystem.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

WheelCollider::~WheelCollider() {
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
    Vector3 origin = t->TransformPoint(_center);
    float travel = _grounded ? std::max(0.0f, _hitDistance - _radius) : _suspensionDistance;
    position = origin - t->Up() * travel;
    rotation = t->Rotation() * Quaternion::Euler(0, _steerAngle, 0);
}

void WheelCollider::PhysicsUpdate(float dt) {
    Rigidbody* body = GetComponentInParent<Rigidbody>();
    if (body == nullptr || dt <= 0) {
        _grounded = false;
        return;
    }
    auto& world = detail::PhysicsSystem::Get().World();
    const Transform* t = GetTransform();
    Vector3 up = t->Up();
    Vector3 origin = t->TransformPoint(_center);
    float reach = _suspensionDistance + _radius;

    detail::QueryFilter f;
    f.hitTriggers = false;
    const detail::BodyRec* own = body->_rec.get();
    f.accept = [own](const detail::ColliderRec* c) { return c->body != own; };
    auto hit = world.Raycast(origin, -up, reach, f);
    _grounded = hit.has_value();
    if (!hit) {
        _lastCompression = 0;
        _rpm = 0;
        return;
    }
    _hitDistance = hit->distance;
    float compression = reach - hit->distance;
    float restCompression = _suspensionDistance * (1.0f - std::clamp(_spring.targetPosition, 0.0f, 1.0f));
    float suspension =
            _spring.spring * (compression - restCompression) + _spring.damper * (compression - _lastCompression) / dt;
    suspension = std::max(0.0f, suspension);
    _lastCompression = compression;

    Vector3 forward = Quaternion::AngleAxis(_steerAngle, up) * t->Forward();
    Vector3 sideways = Vector3::Cross(up, forward).Normalized();
    Vector3 pointVelocity = body->GetPointVelocity(hit->point);
    float forwardSpeed = Vector3::Dot(pointVelocity, forward);
    float sideSpeed = Vector3::Dot(pointVelocity, sideways);
    _rpm = forwardSpeed / (2 * Mathf::PI * std::max(_radius, 1e-3f)) * 60.0f;

    // Grip is shared by the body's wheels; each cancels half its share of the sideways slip per step (a full
    // cancel makes neighbouring wheels fight), within the load it carries.
    int wheels = std::max<std::size_t>(1, body->GetComponentsInChildren<WheelCollider>().size());
    float massShare = body->Mass() / static_cast<float>(wheels);
    float grip = std::clamp(-sideSpeed * massShare / dt * 0.5f, -suspension, suspension);
    float drive = _motorTorque / std::max(_radius, 1e-3f);
    float brake = std::min(_brakeTorque / std::max(_radius, 1e-3f), std::fabs(forwardSpeed) * massShare / dt);
    body->AddForceAtPosition(up * suspension, hit->point);
    // Drive and grip act at the axle: applied at the contact they would rock the body about its roll axis.
    Vector3 axle = origin - up * std::max(0.0f, hit->distance - _radius);
    body->AddForceAtPosition(forward * (drive - brake * (forwardSpeed > 0 ? 1.0f : -1.0f)) + sideways * grip, axle);

    _hit.point = hit->point;
    _hit.normal = hit->normal;
    _hit.forwardDir = forward;
    _hit.sidewaysDir = sideways;
    _hit.force = suspension;
    _hit.collider = hit->collider->owner;
}

}  // namespace engine
