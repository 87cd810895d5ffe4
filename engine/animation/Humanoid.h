#pragma once

#include "engine/content/EnumNames.h"
#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/Ref.h"

namespace engine {

class Transform;

/// The bones of a humanoid avatar that the animator's IK pass knows by name.
enum class HumanBodyBones {
    Hips = 0,
    LeftUpperLeg = 1,
    RightUpperLeg = 2,
    LeftLowerLeg = 3,
    RightLowerLeg = 4,
    LeftFoot = 5,
    RightFoot = 6,
    Spine = 7,
    Chest = 8,
    Neck = 9,
    Head = 10,
    LeftShoulder = 11,
    RightShoulder = 12,
    LeftUpperArm = 13,
    RightUpperArm = 14,
    LeftLowerArm = 15,
    RightLowerArm = 16,
    LeftHand = 17,
    RightHand = 18,
};
ENGINE_ENUM_NAMES(HumanBodyBones, Hips, LeftUpperLeg, RightUpperLeg, LeftLowerLeg, RightLowerLeg, LeftFoot, RightFoot,
                  Spine, Chest, Neck, Head, LeftShoulder, RightShoulder, LeftUpperArm, RightUpperArm, LeftLowerArm,
                  RightLowerArm, LeftHand, RightHand)

/// The ends of the four limbs that IK goals pull.
enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };
ENGINE_ENUM_NAMES(AvatarIKGoal, LeftFoot, RightFoot, LeftHand, RightHand)

/// One bone of an avatar: which humanoid bone a transform of the rig is.
struct HumanBone {
    HumanBodyBones bone = HumanBodyBones::Hips;
    Ref<Transform> transform;

    ENGINE_FIELDS(HumanBone, bone, transform)
};

/// Implemented by components that set an animator's IK goals. The Animator on the same object calls it once per
/// frame during its update, after the frame's pose and before it solves the goals; it may set weights, goals and
/// the look-at target, and must not destroy the animator.
class IAnimatorIK {
public:
    virtual ~IAnimatorIK() = default;
    /// The IK pass of a layer (the animator has one, 0).
    virtual void OnAnimatorIK(int layerIndex) = 0;
};

}  // namespace engine
