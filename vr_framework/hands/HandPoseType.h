#pragma once

#include "engine/content/EnumNames.h"

namespace Voq {

/// How a hand is posed while it holds something.
enum class HandPoseType { AnimatorID = 0, HandPose = 1, AutoPoseOnce = 2, AutoPoseContinuous = 3, None = 4 };
ENGINE_ENUM_NAMES(HandPoseType, AnimatorID, HandPose, AutoPoseOnce, AutoPoseContinuous, None)

/// Animator pose ids.
enum class HandPoseId { Default = 0, Generic = 1, PingPongBall = 2, Controller = 3, Rock = 4, PistolGrip = 50 };
ENGINE_ENUM_NAMES(HandPoseId, Default, Generic, PingPongBall, Controller, Rock, PistolGrip)

}  // namespace Voq
