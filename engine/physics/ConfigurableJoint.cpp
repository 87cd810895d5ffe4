/*
 * Translates the joint's limits, drives and targets into six axis descriptions, 0 to 2 linear and
 * 3 to 5 angular. Changing a target stores it and calls Invalidate; Configure reads the stored
 * values and converts angles to radians.
 */
#include "engine/physics/ConfigurableJoint.h"

#include "engine/math/Mathf.h"

namespace engine {

void ConfigurableJoint::SetTargetPosition(Vector3 p) {
    _targetPosition = p;
    Invalidate();
}

void ConfigurableJoint::SetTargetRotation(Quaternion q) {
    _targetRotation = q;
    Invalidate();
}

void ConfigurableJoint::Configure(detail::JointAxis axes[6]) const {
    using Motion = detail::JointAxis::Motion;
    auto motion = [](ConfigurableJointMotion m) {
        return m == ConfigurableJointMotion::Locked
                       ? Motion::Locked
                       : (m == ConfigurableJointMotion::Limited ? Motion::Limited : Motion::Free);
    };
    for (int i = 0; i < 3; ++i) {
        axes[i].motion = motion(_motion[i]);
        axes[i].lower = -_linearLimit.limit;
        axes[i].upper = _linearLimit.limit;
        axes[i].bounce = _linearLimit.bounciness;
        axes[i].stiffness = _drive[i].positionSpring;
        axes[i].damping = _drive[i].positionDamper;
        axes[i].equilibrium = _targetPosition[i];
    }
    // Angles of the target rotation in (-180, 180], radians.
    Vector3 euler = _targetRotation.EulerAngles();
    // An angle of 350 becomes -10, so the drive aims 10 degrees back instead of nearly a full turn
    // forward.
    for (int i = 0; i < 3; ++i)
        if (euler[i] > 180.0f) euler[i] -= 360.0f;
    // X takes separate low and high limits with their own signs, while Y and Z each mirror one
    // limit: 30 gives about -0.52 to 0.52.
    axes[3].lower = _lowX.limit * Mathf::Deg2Rad;
    axes[3].upper = _highX.limit * Mathf::Deg2Rad;
    axes[4].lower = -_limitY.limit * Mathf::Deg2Rad;
    axes[4].upper = _limitY.limit * Mathf::Deg2Rad;
    axes[5].lower = -_limitZ.limit * Mathf::Deg2Rad;
    axes[5].upper = _limitZ.limit * Mathf::Deg2Rad;
    for (int i = 3; i < 6; ++i) {
        axes[i].motion = motion(_motion[i]);
        // Slerp mode drives all three angles with one setting; otherwise X has its own and Y and Z
        // share one.
        const JointDrive& d =
                _driveMode == RotationDriveMode::Slerp ? _slerpDrive : (i == 3 ? _angularXDrive : _angularYZDrive);
        axes[i].stiffness = d.positionSpring;
        axes[i].damping = d.positionDamper;
        axes[i].equilibrium = euler[i - 3] * Mathf::Deg2Rad;
    }
}

}  // namespace engine
