#pragma once

#include <limits>
#include <memory>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Rigidbody;

namespace detail {
class PhysicsSystem;
struct JointBullet;

/// One of the six joint axes as the Bullet constraint sees it (0..2 linear in metres, 3..5 angular in radians).
struct JointAxis {
    enum class Motion { Locked, Limited, Free };
    Motion motion = Motion::Locked;
    float lower = 0.0f;
    float upper = 0.0f;
    float stiffness = 0.0f;  ///< spring, newtons per metre (or per radian)
    float damping = 0.0f;
    float equilibrium = 0.0f;  ///< spring rest position
    bool motor = false;
    float targetVelocity = 0.0f;
    float maxMotorForce = 0.0f;
    float bounce = 0.0f;
};
}  // namespace detail

/// Base of the joints: links this object's Rigidbody to a connected body (or to the world when none). The joint's
/// frame sits at the anchor with its x axis along Axis(). A joint whose break force or torque is exceeded is
/// destroyed after the step.
class Joint : public Component {
public:
    ~Joint() override;

    /// The body at the other end, or null for the world.
    Rigidbody* ConnectedBody() const { return _connectedBody.Get(); }
    void SetConnectedBody(Rigidbody* body);
    /// Anchor in this object's local space.
    Vector3 Anchor() const { return _anchor; }
    void SetAnchor(Vector3 anchor);
    /// Anchor in the connected body's local space (world space without one).
    Vector3 ConnectedAnchor() const { return _connectedAnchor; }
    void SetConnectedAnchor(Vector3 anchor);
    /// When on, the connected anchor is taken from the bodies' poses when the joint forms.
    bool AutoConfigureConnectedAnchor() const { return _autoConfigure; }
    void SetAutoConfigureConnectedAnchor(bool on);
    /// Primary axis, local space.
    Vector3 Axis() const { return _axis; }
    void SetAxis(Vector3 axis);
    /// Newtons; infinity never breaks.
    float BreakForce() const { return _breakForce; }
    void SetBreakForce(float force);
    /// Newton metres; infinity never breaks.
    float BreakTorque() const { return _breakTorque; }
    void SetBreakTorque(float torque);
    /// Whether the two linked bodies still collide with each other.
    bool EnableCollision() const { return _enableCollision; }
    void SetEnableCollision(bool on);
    /// True once the joint has broken.
    bool IsBroken() const { return _broken; }

    void OnEnabled() override;
    void OnDisabled() override;

protected:
    Joint();
    /// Fills the six axes; called whenever the constraint is (re)built.
    virtual void Configure(detail::JointAxis axes[6]) const = 0;
    /// Secondary axis of the frame, local space (the frame's y).
    virtual Vector3 FrameSecondaryAxis() const { return Vector3::Up(); }
    /// Whether the joint is a Bullet constraint (spring joints push with forces instead).
    virtual bool UsesConstraint() const { return true; }
    /// Each step before the simulation, with both ends known.
    virtual void OnPhysicsUpdate(float /*dt*/) {}
    /// Marks the constraint for a rebuild at the next step.
    void Invalidate();
    /// Current angle of an angular axis (3..5) in radians, 0 without a constraint.
    float AxisAngle(int axis) const;
    /// Rigidbody on this object, or null.
    Rigidbody* OwnBody() const;
    /// World position of the anchor and of the connected anchor.
    Vector3 WorldAnchor() const;
    Vector3 WorldConnectedAnchor() const;

private:
    friend class detail::PhysicsSystem;
    void PhysicsUpdate(float dt);
    void ReleaseConstraint();
    void CheckBroken();
    void Build(float dt);

    std::unique_ptr<detail::JointBullet> _bullet;
    Ref<Rigidbody> _connectedBody;
    Vector3 _anchor;
    Vector3 _connectedAnchor;
    bool _autoConfigure = true;
    bool _connectedAnchorSet = false;
    Vector3 _axis = Vector3::Right();
    float _breakForce = std::numeric_limits<float>::infinity();
    float _breakTorque = std::numeric_limits<float>::infinity();
    bool _enableCollision = false;
    bool _broken = false;
    bool _warnedNoBody = false;
};

}  // namespace engine
