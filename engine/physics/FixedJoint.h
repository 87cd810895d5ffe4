#pragma once

#include "engine/physics/Joint.h"

namespace engine {

/// Holds two bodies in their relative pose.
class FixedJoint final : public Joint {
public:
    FixedJoint() = default;

protected:
    void Configure(detail::JointAxis axes[6]) const override;
};

}  // namespace engine
