#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"

namespace engine {

namespace detail {
class RaycastVehicle;
}

/// Where a wheel touches the ground.
struct WheelHit {
    Vector3 point;
    Vector3 normal;
    Vector3 forwardDir;
    Vector3 sidewaysDir;
    float force = 0.0f;  ///< suspension force, newtons
    Collider* collider = nullptr;
};

/// A ray-cast wheel: a spring-damper suspension along the object's down axis, a motor and brake along its forward
/// axis (turned by the steer angle) and tyre grip, all pushing the nearest Rigidbody above it. The wheels under one
/// body run together as one raycast vehicle in the physics step. The spring pushes from the wheel's full drop (the
/// suspension distance below its centre); its target position is kept for content but not used.
class WheelCollider final : public Collider {
public:
    WheelCollider() = default;
    ~WheelCollider() override;

    /// Metres.
    float Radius() const { return _radius; }
    void SetRadius(float r) { _radius = r; }
    /// Suspension travel, metres.
    float SuspensionDistance() const { return _suspensionDistance; }
    void SetSuspensionDistance(float d) { _suspensionDistance = d; }
    /// Spring (newtons per metre), damper, and rest point (0..1 of the travel).
    const JointSpring& SuspensionSpring() const { return _spring; }
    void SetSuspensionSpring(const JointSpring& s) { _spring = s; }
    /// Wheel centre, local units.
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 c) { _center = c; }
    /// Newton metres on the axle.
    float MotorTorque() const { return _motorTorque; }
    void SetMotorTorque(float t) { _motorTorque = t; }
    /// Newton metres of braking.
    float BrakeTorque() const { return _brakeTorque; }
    void SetBrakeTorque(float t) { _brakeTorque = t; }
    /// Degrees about the object's up axis.
    float SteerAngle() const { return _steerAngle; }
    void SetSteerAngle(float degrees) { _steerAngle = degrees; }
    /// True while the wheel touches the ground.
    bool IsGrounded() const { return _grounded; }
    /// Revolutions per minute.
    float Rpm() const { return _rpm; }
    /// The ground contact of the last step; false when airborne.
    bool GetGroundHit(WheelHit& hit) const;
    /// Wheel centre and rotation as drawn: the object's rotation turned by the steer angle and by the wheel's spin
    /// about its axle.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;

    void OnEnabled() override;
    void OnDisabled() override;

protected:
    void DescribeShape(detail::ShapeDesc& out) const override;
    bool HasWorldShape() const override { return false; }

private:
    friend class detail::PhysicsSystem;
    friend class detail::RaycastVehicle;

    float _radius = 0.5f;
    float _suspensionDistance = 0.3f;
    JointSpring _spring{35000.0f, 4500.0f, 0.5f};
    Vector3 _center;
    float _motorTorque = 0.0f;
    float _brakeTorque = 0.0f;
    float _steerAngle = 0.0f;
    bool _grounded = false;
    float _rpm = 0.0f;
    float _suspensionLength = 0.0f;  ///< metres from the centre down to the axle, last step
    float _spin = 0.0f;              ///< degrees rolled about the axle
    WheelHit _hit;
};

}  // namespace engine
