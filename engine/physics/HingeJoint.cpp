/*
 * Turns hinge settings given in degrees into radians for axis 3, the turn about the joint frame's
 * x axis. Each setter invalidates the constraint, so Configure is asked for the new values at the
 * rebuild.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/math/Mathf.h"

namespace engine {

void HingeJoint::SetUseLimits(bool on) {
    _useLimits = on;
    Invalidate();
}
void HingeJoint::SetLimits(const JointLimits& limits) {
    _limits = limits;
    Invalidate();
}
void HingeJoint::SetUseSpring(bool on) {
    _useSpring = on;
    Invalidate();
}
void HingeJoint::SetSpring(const JointSpring& spring) {
    _spring = spring;
    Invalidate();
}
void HingeJoint::SetUseMotor(bool on) {
    _useMotor = on;
    Invalidate();
}
void HingeJoint::SetMotor(const JointMotor& motor) {
    _motor = motor;
    Invalidate();
}

float HingeJoint::Angle() const { return AxisAngle(3) * Mathf::Rad2Deg; }

void HingeJoint::Configure(detail::JointAxis axes[6]) const {
    // The other five entries keep their Locked default, which leaves this turn as the only
    // freedom.
    detail::JointAxis& hinge = axes[3];
    hinge.motion = _useLimits ? detail::JointAxis::Motion::Limited : detail::JointAxis::Motion::Free;
    // Limits of -30 and 30 degrees become about -0.524 and 0.524 radians; Build passes them on
    // only for a Limited axis.
    hinge.lower = _limits.min * Mathf::Deg2Rad;
    hinge.upper = _limits.max * Mathf::Deg2Rad;
    hinge.bounce = _limits.bounciness;
    if (_useSpring) {
        hinge.stiffness = _spring.spring;
        hinge.damping = _spring.damper;
        hinge.equilibrium = _spring.targetPosition * Mathf::Deg2Rad;
    }
    if (_useMotor && !_motor.freeSpin) {
        hinge.motor = true;
        hinge.targetVelocity = _motor.targetVelocity * Mathf::Deg2Rad;
        hinge.maxMotorForce = _motor.force;
    }
}

}  // namespace engine
