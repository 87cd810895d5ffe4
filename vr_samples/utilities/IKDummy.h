#pragma once

#include "engine/animation/Humanoid.h"
#include "engine/content/JsonMapper.h"
#include "engine/content/MathFields.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace Voq::Samples {

/// A character that mirrors the player: it turns (about its up axis only) to face the camera, looks at it, and in
/// the animator's IK pass puts its hands where the player's hands are relative to the player, taken relative to its
/// own eyes (plus the authored offsets). Without an authored PlayerTransform it finds the player by the tag "Player"
/// and the head and hands by the names "CenterEyeAnchor", "LeftControllerAnchor" and "RightControllerAnchor".
class IKDummy : public engine::MonoBehaviour, public engine::IAnimatorIK {
public:
    engine::Ref<engine::Transform> ThisEyeBone;
    engine::Ref<engine::Transform> PlayerTransform;
    engine::Ref<engine::Transform> HeadFollow;
    engine::Ref<engine::Transform> RightHandFollow;
    engine::Ref<engine::Transform> LeftHandFollow;
    engine::Vector3 LeftHandsOffset;   ///< added to the left hand's place, in the eye bone's space
    engine::Vector3 RightHandsOffset;  ///< likewise for the right hand

    void OnStarted() override;
    void OnLateFrame() override;
    void OnAnimatorIK(int layerIndex) override;

    ENGINE_FIELDS(IKDummy, ThisEyeBone, PlayerTransform, HeadFollow, RightHandFollow, LeftHandFollow, LeftHandsOffset,
                  RightHandsOffset)

private:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Transform> headBone;
    engine::Ref<engine::Transform> cameraTransform;
    engine::Ref<engine::Transform> leftHandDummy;
    engine::Ref<engine::Transform> rightHandDummy;
    engine::Ref<engine::Transform> leftHandOnPlayer;
    engine::Ref<engine::Transform> rightHandOnPlayer;
    engine::Ref<engine::Transform> lookatDummy;
    engine::Vector3 leftHandLocalPosition, rightHandLocalPosition;
    engine::Quaternion leftHandLocalRotation = engine::Quaternion::Identity();
    engine::Quaternion rightHandLocalRotation = engine::Quaternion::Identity();
};

}  // namespace Voq::Samples
