/*
 * Reads the camera pose from the object's transform on each call, keeping no copy.
 */
#include "core/customers/HairstyleCameraPoint.h"

#include "engine/core/Transform.h"

namespace Game {

engine::Vector3 HairstyleCameraPoint::Position() const { return GetTransform()->Position(); }

engine::Quaternion HairstyleCameraPoint::Rotation() const { return GetTransform()->Rotation(); }

}  // namespace Game
