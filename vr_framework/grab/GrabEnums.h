#pragma once

#include "engine/content/EnumNames.h"

namespace Voq {

/// Button that grabs; Inherit takes the grabber's default.
enum class GrabButton { Grip = 0, Trigger = 1, Inherit = 2 };
ENGINE_ENUM_NAMES(GrabButton, Grip, Trigger, Inherit)

/// Hold while pressed, or toggle with each press; Inherit takes the grabber's default.
enum class HoldType { HoldDown = 0, Toggle = 1, Inherit = 2 };
ENGINE_ENUM_NAMES(HoldType, HoldDown, Toggle, Inherit)

/// How a held object follows the hand.
enum class GrabPhysics { PhysicsJoint = 0, Kinematic = 1, None = 2, FixedJoint = 3, Velocity = 4 };
ENGINE_ENUM_NAMES(GrabPhysics, PhysicsJoint, Kinematic, None, FixedJoint, Velocity)

/// Snap aligns the grab point with the hand; Precise keeps the offset at the moment of the grab.
enum class GrabType { Snap = 0, Precise = 1 };
ENGINE_ENUM_NAMES(GrabType, Snap, Precise)

/// How a remote grab flies to the hand.
enum class RemoteGrabMovement { Linear = 0, Velocity = 1, Flick = 2 };
ENGINE_ENUM_NAMES(RemoteGrabMovement, Linear, Velocity, Flick)

/// What a second hand does with an object already held.
enum class OtherGrabBehavior { None = 0, SwapHands = 1, DualGrab = 2 };
ENGINE_ENUM_NAMES(OtherGrabBehavior, None, SwapHands, DualGrab)

enum class TwoHandedPositionType { Lerp = 0, None = 1 };
ENGINE_ENUM_NAMES(TwoHandedPositionType, Lerp, None)

enum class TwoHandedRotationType { Lerp = 0, Slerp = 1, LookAtSecondary = 2, None = 3 };
ENGINE_ENUM_NAMES(TwoHandedRotationType, Lerp, Slerp, LookAtSecondary, None)

/// What the other hand does when the primary hand lets go of a two-handed object.
enum class TwoHandedDropMechanic { Drop = 0, Transfer = 1, None = 2 };
ENGINE_ENUM_NAMES(TwoHandedDropMechanic, Drop, Transfer, None)

/// Up axis of the look-at-second-hand rotation.
enum class TwoHandedLookDirection { Horizontal = 0, Vertical = 1 };
ENGINE_ENUM_NAMES(TwoHandedLookDirection, Horizontal, Vertical)

/// How remote candidates are found.
enum class RemoteGrabType { Trigger = 0, Raycast = 1, Spherecast = 2 };
ENGINE_ENUM_NAMES(RemoteGrabType, Trigger, Raycast, Spherecast)

/// Source of a velocity tracker's linear velocity.
enum class VelocityTrackingType { Device = 0, PerFrame = 1 };
ENGINE_ENUM_NAMES(VelocityTrackingType, Device, PerFrame)

/// How a grab-point trigger moves the hand model.
enum class HandMovement { Instant = 0, Lerp = 1, None = 2 };
ENGINE_ENUM_NAMES(HandMovement, Instant, Lerp, None)

}  // namespace Voq
