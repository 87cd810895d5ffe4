#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Game {

/// One target picture of a customer: the capture camera's pose (this transform), its field of view, and the
/// yaw the customer is turned to so the scene's light falls from another side.
class HairstyleCameraPoint : public engine::MonoBehaviour {
public:
    float lightAngle = 0.0f;  ///< degrees of customer yaw for this picture
    float cameraFov = 30.0f;  ///< degrees, vertical

    /// World position of the camera pose.
    engine::Vector3 Position() const;
    /// World rotation of the camera pose.
    engine::Quaternion Rotation() const;

    ENGINE_FIELDS(HairstyleCameraPoint, lightAngle, cameraFov)
};

}  // namespace Game
