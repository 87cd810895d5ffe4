#pragma once

#include "engine/math/Quaternion.h"

namespace engine::detail {

/// Rotation whose X, Y and Z axes map onto the given orthonormal right, up and forward.
Quaternion QuaternionFromBasis(Vector3 right, Vector3 up, Vector3 forward);

/// Any unit vector orthogonal to the unit vector v.
Vector3 AnyOrthogonal(Vector3 v);

}  // namespace engine::detail
