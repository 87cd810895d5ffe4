#pragma once

#include "core/utils/detail/VectorFollower.h"
#include "engine/math/Vector3.h"

/// 3D follower: each component moves like a damped spring towards the target.
class SecondOrderDynamics3D : public sod_detail::VectorFollower<engine::Vector3, 3> {
public:
    /// Adds an impulse to the velocity (units per second).
    void AddVelocity(engine::Vector3 velocity) { _velocity += velocity; }
    /// The current value, without stepping.
    engine::Vector3 GetCurrValue() const { return _currValue; }
};
