#pragma once

#include <memory>
#include <optional>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

namespace detail {
struct BodyRec;
class PhysicsSystem;
}  // namespace detail

/// A simulated body. Colliders on its object and descendants (down to the next body) move with it. The transform
/// is read before each physics step (a changed transform teleports the body) and written after it.
class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    /// Kilograms.
    float Mass() const;
    void SetMass(float mass);
    /// Linear drag, per second.
    float Drag() const;
    void SetDrag(float drag);
    /// Angular drag, per second.
    float AngularDrag() const;
    void SetAngularDrag(float drag);
    /// A kinematic body is moved by code only and pushes dynamic bodies.
    bool IsKinematic() const;
    void SetIsKinematic(bool kinematic);
    /// Whether gravity acts on the body.
    bool UseGravity() const;
    void SetUseGravity(bool useGravity);
    /// Metres per second.
    Vector3 Velocity() const;
    void SetVelocity(Vector3 velocity);
    /// Radians per second, world axes.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(Vector3 velocity);
    /// Cap of the angular speed, radians per second (7 by default).
    float MaxAngularVelocity() const;
    void SetMaxAngularVelocity(float radiansPerSecond);
    /// Centre of mass relative to the object, local units (derived from the colliders until set).
    Vector3 CenterOfMass() const;
    void SetCenterOfMass(Vector3 center);
    /// Forgets a set centre of mass and derives it from the colliders again.
    void ResetCenterOfMass();
    /// Centre of mass in world space.
    Vector3 WorldCenterOfMass() const;
    /// Frozen axes.
    RigidbodyConstraints Constraints() const;
    void SetConstraints(RigidbodyConstraints constraints);
    /// Drawn-pose smoothing (stored; poses are written each step).
    RigidbodyInterpolation Interpolation() const { return _interpolation; }
    void SetInterpolation(RigidbodyInterpolation mode) { _interpolation = mode; }
    /// Fast-motion handling.
    CollisionDetectionMode GetCollisionDetectionMode() const { return _collisionMode; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);
    /// Body position (the object's world position as of the last step or teleport).
    Vector3 Position() const;
    /// Teleports the body.
    void SetPosition(Vector3 position);
    /// Body rotation.
    Quaternion Rotation() const;
    /// Teleports the body's rotation.
    void SetRotation(Quaternion rotation);

    /// Moves to position over the next step (kinematic bodies sweep and push; dynamic ones teleport).
    void MovePosition(Vector3 position);
    /// Turns to rotation over the next step.
    void MoveRotation(Quaternion rotation);

    /// Adds a force at the centre of mass.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    /// Adds a force given in the body's own axes.
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    /// Adds a torque, world axes.
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    /// Adds a torque in the body's own axes.
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    /// Adds a force at a world point (it also turns the body).
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    /// Pushes the body away from an explosion centre, falling off linearly to zero at radius; upwardsModifier lifts
    /// the apparent centre by that many metres.
    void AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);
    /// Velocity of a world point of the body.
    Vector3 GetPointVelocity(Vector3 worldPoint) const;

    /// Wakes the body up.
    void WakeUp();
    /// Puts the body to sleep until something touches it.
    void Sleep();
    /// True while asleep.
    bool IsSleeping() const;

    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class detail::PhysicsSystem;
    friend class Collider;
    friend class Joint;
    friend class WheelCollider;
    void ApplySettings();
    void Apply(Vector3 value, std::optional<Vector3> at, ForceMode mode, bool torque);

    std::unique_ptr<detail::BodyRec> _rec;
    RigidbodyInterpolation _interpolation = RigidbodyInterpolation::None;
    CollisionDetectionMode _collisionMode = CollisionDetectionMode::Discrete;
    std::optional<Vector3> _movePosition;
    std::optional<Quaternion> _moveRotation;
    bool _hasWrittenPose = false;
    Matrix4x4 _syncedMatrix;  // transform as last compared; unchanged means no teleport check
    bool _synced = false;
    Vector3 _writtenPosition;  // pose last written to or read from the transform
    Quaternion _writtenRotation;
};

}  // namespace engine
