/*
 * Poses a humanoid avatar from follow transforms and hides parts of it by bone scale. Start caches
 * the bones, each frame writes their scales from the Hide flags, and the animator's IK pass sets
 * goals and weights for head, hands and feet. Follow targets are optional: one that is not set is
 * skipped, and its goal keeps the weight it had.
 */
#include "vr_samples/utilities/CharacterIK.h"

#include <utility>

#include "engine/core/Transform.h"
#include "engine/render/Animator.h"

namespace Voq::Samples {

using engine::AvatarIKGoal;
using engine::HumanBodyBones;
using engine::Vector3;

void CharacterIK::OnStarted() {
    animator = GetComponent<engine::Animator>();
    if (engine::Animator* a = animator.Get()) {
        headBone = a->GetBoneTransform(HumanBodyBones::Head);
        leftHandJoint = a->GetBoneTransform(HumanBodyBones::LeftHand);
        rightHandJoint = a->GetBoneTransform(HumanBodyBones::RightHand);
        leftShoulderJoint = a->GetBoneTransform(HumanBodyBones::LeftShoulder);
        rightShoulderJoint = a->GetBoneTransform(HumanBodyBones::RightShoulder);
    }
}

void CharacterIK::OnFrame() {
    // Scales are written every frame, so a flag changed at run time shows on the next one. A bone
    // that is not hidden is forced to scale one, which overrides a scale set elsewhere.
    const auto show = [](const engine::Ref<engine::Transform>& bone, bool hidden, Vector3 hiddenScale) {
        if (engine::Transform* t = bone.Get()) t->SetLocalScale(hidden ? hiddenScale : Vector3::One());
    };
    show(headBone, HideHead, Vector3::Zero());
    // A shoulder shrinks to almost nothing rather than nothing, which keeps the arm below it a usable IK chain.
    show(leftShoulderJoint, HideLeftArm, hideBoneScale);
    show(rightShoulderJoint, HideRightArm, hideBoneScale);
    show(leftHandJoint, HideLeftHand, Vector3::Zero());
    show(rightHandJoint, HideRightHand, Vector3::Zero());
    // HipsJoint is not looked up at start like the other bones; it has to be assigned, or HideLegs
    // has no effect.
    show(HipsJoint, HideLegs, Vector3::Zero());
}

void CharacterIK::OnAnimatorIK(int) {
    engine::Animator* a = animator.Get();
    if (!a) return;
    // Weights outlast a pass, so turning IK off has to write zeros; merely returning would leave
    // the hands and head on their last goals.
    if (!IKActive) {
        for (AvatarIKGoal hand : {AvatarIKGoal::LeftHand, AvatarIKGoal::RightHand}) {
            a->SetIKPositionWeight(hand, 0);
            a->SetIKRotationWeight(hand, 0);
        }
        a->SetLookAtWeight(0);
        return;  // the feet keep the weights they had
    }
    if (const engine::Transform* head = FollowHead.Get()) {
        a->SetLookAtWeight(1);
        a->SetLookAtPosition(head->Position());
    }
    for (const auto& [goal, follow] : {std::pair{AvatarIKGoal::LeftHand, FollowLeftController.Get()},
                                       std::pair{AvatarIKGoal::RightHand, FollowRightController.Get()}}) {
        if (!follow) continue;
        a->SetIKPositionWeight(goal, 1);
        a->SetIKRotationWeight(goal, 1);
        a->SetIKPosition(goal, follow->Position());
        a->SetIKRotation(goal, follow->Rotation());
    }
    for (const auto& [goal, follow] : {std::pair{AvatarIKGoal::LeftFoot, FollowLeftFoot.Get()},
                                       std::pair{AvatarIKGoal::RightFoot, FollowRightFoot.Get()}}) {
        if (!follow) continue;
        if (!IKFeetActive) {
            a->SetIKPositionWeight(goal, 0);
            continue;
        }
        a->SetIKPositionWeight(goal, 1);
        const Vector3 at = follow->Position();
        // Only x and z follow the target. With FootYPosition 0, a follow point at (1.2, 0.3, 2)
        // puts the foot at (1.2, 0, 2). Foot rotation is left to the animation.
        a->SetIKPosition(goal, Vector3(at.x, FootYPosition, at.z));
    }
}

}  // namespace Voq::Samples
