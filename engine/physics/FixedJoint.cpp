/*
 * Locks all six axes, so neither body moves or turns relative to the other.
 */
#include "engine/physics/FixedJoint.h"

namespace engine {

void FixedJoint::Configure(detail::JointAxis axes[6]) const {
    for (int i = 0; i < 6; ++i) axes[i].motion = detail::JointAxis::Motion::Locked;
}

}  // namespace engine
