#pragma once

#include "engine/physics/Joint.h"

namespace engine {

/// Angle range of a hinge, degrees.
struct JointLimits {
    float min = 0.0f;
    float max = 0.0f;
    float bounciness = 0.0f;
};

/// Spring that pulls a hinge towards a target angle.
struct JointSpring {
    float spring = 0.0f;  ///< newton metres per radian (or newtons per metre on wheels)
    float damper = 0.0f;
    float targetPosition = 0.0f;  ///< degrees (wheels: 0..1 of the suspension travel)
};

/// Motor that drives a hinge at a speed.
struct JointMotor {
    float targetVelocity = 0.0f;  ///< degrees per second
    float force = 0.0f;           ///< newton metres at most
    bool freeSpin = false;
};

/// Lets the bodies turn about the axis only.
class HingeJoint final : public Joint {
public:
    HingeJoint() = default;
    bool UseLimits() const { return _useLimits; }
    void SetUseLimits(bool on);
    const JointLimits& Limits() const { return _limits; }
    void SetLimits(const JointLimits& limits);
    bool UseSpring() const { return _useSpring; }
    void SetUseSpring(bool on);
    const JointSpring& Spring() const { return _spring; }
    void SetSpring(const JointSpring& spring);
    bool UseMotor() const { return _useMotor; }
    void SetUseMotor(bool on);
    const JointMotor& Motor() const { return _motor; }
    void SetMotor(const JointMotor& motor);
    /// Current angle about the axis, degrees.
    float Angle() const;

protected:
    void Configure(detail::JointAxis axes[6]) const override;

private:
    bool _useLimits = false;
    JointLimits _limits;
    bool _useSpring = false;
    JointSpring _spring;
    bool _useMotor = false;
    JointMotor _motor;
};

}  // namespace engine
