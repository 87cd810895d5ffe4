#pragma once

#include "engine/animation/Humanoid.h"
#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animator;
class CharacterController;
class Transform;
}  // namespace engine

namespace Voq::Samples {

/// A full-body avatar that follows the player: in the animator's IK pass its hands reach for the controllers, its
/// head looks where the player's head is and its feet stand at the follow points (at FootYPosition); every frame it
/// hides the chosen body parts by shrinking their bones (the head by default, so the player's own view stays clear).
class CharacterIK : public engine::MonoBehaviour, public engine::IAnimatorIK {
public:
    engine::Ref<engine::Transform> FollowLeftController;
    engine::Ref<engine::Transform> FollowRightController;
    engine::Ref<engine::Transform> FollowLeftFoot;
    engine::Ref<engine::Transform> FollowRightFoot;
    engine::Ref<engine::Transform> FollowHead;
    float FootYPosition = 0.0f;  ///< world height of the feet, metres
    bool IKActive = true;
    bool IKFeetActive = true;
    bool HideHead = true;
    bool HideLeftArm = false;
    bool HideRightArm = false;
    bool HideLeftHand = false;
    bool HideRightHand = false;
    bool HideLegs = false;
    engine::Ref<engine::Transform> HipsJoint;
    engine::Ref<engine::CharacterController> FollowPlayer;

    void OnStarted() override;
    void OnFrame() override;
    void OnAnimatorIK(int layerIndex) override;

    ENGINE_FIELDS(CharacterIK, FollowLeftController, FollowRightController, FollowLeftFoot, FollowRightFoot,
                  FollowHead, FootYPosition, IKActive, IKFeetActive, HideHead, HideLeftArm, HideRightArm, HideLeftHand,
                  HideRightHand, HideLegs, HipsJoint, FollowPlayer)

private:
    engine::Ref<engine::Transform> headBone;
    engine::Ref<engine::Transform> leftShoulderJoint;
    engine::Ref<engine::Transform> rightShoulderJoint;
    engine::Ref<engine::Transform> leftHandJoint;
    engine::Ref<engine::Transform> rightHandJoint;
    engine::Ref<engine::Animator> animator;
    engine::Vector3 hideBoneScale{0.0001f, 0.0001f, 0.0001f};
};

}  // namespace Voq::Samples
