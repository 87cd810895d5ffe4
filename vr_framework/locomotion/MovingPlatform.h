#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "vr_framework/locomotion/LocomotionEnums.h"

namespace Voq {

/// A platform that carries the player: it measures its own movement each frame, and the rig's platform support
/// either repeats that movement on the body or makes the body its child. Runs before the rig each frame.
class MovingPlatform : public engine::MonoBehaviour {
public:
    static constexpr int kExecutionOrder = -50;

    MovingPlatformMethod MovementMethod = MovingPlatformMethod::ParentToPlatform;
    /// World position now minus the position in the previous frame.
    engine::Vector3 PositionDelta;
    /// Rotation now times the inverse of the rotation in the previous frame.
    engine::Quaternion RotationDelta = engine::Quaternion::Identity();

    void OnStarted() override;
    void OnFrame() override;

    ENGINE_FIELDS(MovingPlatform, MovementMethod)

private:
    engine::Vector3 previousPosition;
    engine::Quaternion previousRotation = engine::Quaternion::Identity();
};

}  // namespace Voq
