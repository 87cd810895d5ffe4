#pragma once

#include "engine/content/EnumNames.h"

namespace Voq {

/// How the headset player moves: by teleporting, with the stick, or not at all.
enum class LocomotionType { Teleport = 0, SmoothLocomotion = 1, None = 2 };
ENGINE_ENUM_NAMES(LocomotionType, Teleport, SmoothLocomotion, None)

/// The rig's body: the engine's character controller or a rigid body with a capsule.
enum class PlayerControllerType { CharacterController = 0, Rigidbody = 1 };
ENGINE_ENUM_NAMES(PlayerControllerType, CharacterController, Rigidbody)

/// How a moving platform carries the player: by making the body its child, or by repeating its movement.
enum class MovingPlatformMethod { ParentToPlatform = 0, PositionDifference = 1 };
ENGINE_ENUM_NAMES(MovingPlatformMethod, ParentToPlatform, PositionDifference)

/// How teleport aiming starts.
enum class TeleportControls { ThumbstickRotate = 0, ThumbstickDown = 1, BButton = 2, None = 3 };
ENGINE_ENUM_NAMES(TeleportControls, ThumbstickRotate, ThumbstickDown, BButton, None)

}  // namespace Voq
