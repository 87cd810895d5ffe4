#pragma once

#include "engine/content/EnumNames.h"
#include "engine/physics/Joint.h"

namespace engine {

/// Freedom of one joint axis.
enum class ConfigurableJointMotion { Locked = 0, Limited = 1, Free = 2 };
ENGINE_ENUM_NAMES(ConfigurableJointMotion, Locked, Limited, Free)
/// Which angular drives act: the x and yz pair, or one slerp drive for all three.
enum class RotationDriveMode { XYAndZ = 0, Slerp = 1 };
ENGINE_ENUM_NAMES(RotationDriveMode, XYAndZ, Slerp)

/// A spring drive on an axis.
struct JointDrive {
    float positionSpring = 0.0f;  ///< newtons per metre, or newton metres per radian
    float positionDamper = 0.0f;
    float maximumForce = 3.4028235e38f;  ///< kept for game code; Bullet's springs have no cap
};

/// A limit distance (metres) or angle (degrees).
struct SoftJointLimit {
    float limit = 0.0f;
    float bounciness = 0.0f;
    float contactDistance = 0.0f;
};

/// The general joint: each of the three moves and three turns locked, limited or free, with drives towards a
/// target pose. Game code uses it for held objects (all locked, or driven with strong springs).
class ConfigurableJoint final : public Joint {
public:
    ConfigurableJoint() = default;

    ConfigurableJointMotion XMotion() const { return _motion[0]; }
    void SetXMotion(ConfigurableJointMotion m) { SetMotion(0, m); }
    ConfigurableJointMotion YMotion() const { return _motion[1]; }
    void SetYMotion(ConfigurableJointMotion m) { SetMotion(1, m); }
    ConfigurableJointMotion ZMotion() const { return _motion[2]; }
    void SetZMotion(ConfigurableJointMotion m) { SetMotion(2, m); }
    ConfigurableJointMotion AngularXMotion() const { return _motion[3]; }
    void SetAngularXMotion(ConfigurableJointMotion m) { SetMotion(3, m); }
    ConfigurableJointMotion AngularYMotion() const { return _motion[4]; }
    void SetAngularYMotion(ConfigurableJointMotion m) { SetMotion(4, m); }
    ConfigurableJointMotion AngularZMotion() const { return _motion[5]; }
    void SetAngularZMotion(ConfigurableJointMotion m) { SetMotion(5, m); }

    /// Distance limit of the limited linear axes, metres.
    const SoftJointLimit& LinearLimit() const { return _linearLimit; }
    void SetLinearLimit(const SoftJointLimit& l) {
        _linearLimit = l;
        Invalidate();
    }
    /// Lower angle limit about x, degrees.
    const SoftJointLimit& LowAngularXLimit() const { return _lowX; }
    void SetLowAngularXLimit(const SoftJointLimit& l) {
        _lowX = l;
        Invalidate();
    }
    /// Upper angle limit about x, degrees.
    const SoftJointLimit& HighAngularXLimit() const { return _highX; }
    void SetHighAngularXLimit(const SoftJointLimit& l) {
        _highX = l;
        Invalidate();
    }
    /// Symmetric angle limit about y, degrees.
    const SoftJointLimit& AngularYLimit() const { return _limitY; }
    void SetAngularYLimit(const SoftJointLimit& l) {
        _limitY = l;
        Invalidate();
    }
    /// Symmetric angle limit about z, degrees.
    const SoftJointLimit& AngularZLimit() const { return _limitZ; }
    void SetAngularZLimit(const SoftJointLimit& l) {
        _limitZ = l;
        Invalidate();
    }

    const JointDrive& XDrive() const { return _drive[0]; }
    void SetXDrive(const JointDrive& d) {
        _drive[0] = d;
        Invalidate();
    }
    const JointDrive& YDrive() const { return _drive[1]; }
    void SetYDrive(const JointDrive& d) {
        _drive[1] = d;
        Invalidate();
    }
    const JointDrive& ZDrive() const { return _drive[2]; }
    void SetZDrive(const JointDrive& d) {
        _drive[2] = d;
        Invalidate();
    }
    const JointDrive& AngularXDrive() const { return _angularXDrive; }
    void SetAngularXDrive(const JointDrive& d) {
        _angularXDrive = d;
        Invalidate();
    }
    const JointDrive& AngularYZDrive() const { return _angularYZDrive; }
    void SetAngularYZDrive(const JointDrive& d) {
        _angularYZDrive = d;
        Invalidate();
    }
    const JointDrive& SlerpDrive() const { return _slerpDrive; }
    void SetSlerpDrive(const JointDrive& d) {
        _slerpDrive = d;
        Invalidate();
    }
    RotationDriveMode GetRotationDriveMode() const { return _driveMode; }
    void SetRotationDriveMode(RotationDriveMode m) {
        _driveMode = m;
        Invalidate();
    }

    /// Position the linear drives pull towards, joint space, metres.
    Vector3 TargetPosition() const { return _targetPosition; }
    void SetTargetPosition(Vector3 p);
    /// Rotation the angular drives pull towards, joint space.
    Quaternion TargetRotation() const { return _targetRotation; }
    void SetTargetRotation(Quaternion q);
    /// Secondary axis (the frame's y), local space.
    Vector3 SecondaryAxis() const { return _secondaryAxis; }
    void SetSecondaryAxis(Vector3 axis) {
        _secondaryAxis = axis;
        Invalidate();
    }

protected:
    void Configure(detail::JointAxis axes[6]) const override;
    Vector3 FrameSecondaryAxis() const override { return _secondaryAxis; }

private:
    void SetMotion(int axis, ConfigurableJointMotion m) {
        _motion[axis] = m;
        Invalidate();
    }

    ConfigurableJointMotion _motion[6] = {ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
                                          ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
                                          ConfigurableJointMotion::Free, ConfigurableJointMotion::Free};
    SoftJointLimit _linearLimit, _lowX, _highX, _limitY, _limitZ;
    JointDrive _drive[3];
    JointDrive _angularXDrive, _angularYZDrive, _slerpDrive;
    RotationDriveMode _driveMode = RotationDriveMode::XYAndZ;
    Vector3 _targetPosition;
    Quaternion _targetRotation = Quaternion::Identity();
    Vector3 _secondaryAxis = Vector3::Up();
};

}  // namespace engine
