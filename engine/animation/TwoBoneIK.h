#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform;

/// Analytic inverse kinematics for a chain of two bones (an arm or a leg): upper joint, middle joint and end.
/// The middle joint bends in the plane the chain already has, so a chain posed with a slight bend keeps its elbow
/// or knee on that side; a straight chain bends toward `hint` (a world direction; any side when none is given).
/// Only the upper and middle joints turn; bone lengths never change.
struct TwoBoneIK {
    /// Below this length (metres) a bone or a reach counts as none.
    static constexpr float kEpsilon = 1e-5f;

    /// Turns the chain so its end moves from where it is toward target by weight (0: unchanged, 1: at the target,
    /// or as near as the bones reach when it is too far; too close a target folds the chain as far as it goes).
    static void Solve(Transform& upper, Transform& middle, Transform& end, Vector3 target, float weight,
                      Vector3 hint = Vector3::Zero());
    /// Turns the end bone from its rotation toward a world rotation by weight.
    static void Orient(Transform& end, Quaternion rotation, float weight);
};

}  // namespace engine
