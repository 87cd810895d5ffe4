#pragma once

#include <memory>
#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "vr_framework/hands/HandPose.h"
#include "vr_framework/hands/HandPoser.h"

namespace Voq {

/// Mixes an open pose (Pose1) and a closed pose (Pose2) finger by finger on the poser of its object. The hand is
/// recomputed from Pose1 every frame, so each value reads as how far that finger is closed.
class HandPoseBlender : public engine::MonoBehaviour {
public:
    /// After the poser, so the blend is what the frame shows.
    static constexpr int kExecutionOrder = 10;

    bool UpdatePose = true;
    std::shared_ptr<HandPose> Pose1;
    std::shared_ptr<HandPose> Pose2;
    float ThumbValue = 0.0f, IndexValue = 0.0f, MiddleValue = 0.0f, RingValue = 0.0f, PinkyValue = 0.0f;
    float GripValue = 0.0f;
    engine::Ref<HandPoser> handPoser;

    void OnStarted() override;
    void OnFrame() override;
    virtual void UpdatePoseFromInputs() { DoIdleBlendPose(); }
    virtual void DoIdleBlendPose();

    void UpdateThumb(float amount);
    void UpdateIndex(float amount);
    void UpdateMiddle(float amount);
    void UpdateRing(float amount);
    void UpdatePinky(float amount);
    /// Middle, ring and pinky all take amount.
    void UpdateGrip(float amount);

    ENGINE_FIELDS(HandPoseBlender, UpdatePose, Pose1, Pose2, ThumbValue, IndexValue, MiddleValue, RingValue, PinkyValue,
                  GripValue)

private:
    void Finger(const std::vector<FingerJoint> HandPoseDefinition::*finger, const HandPoser::JointList& joints,
                float amount);
    float _lastGripValue = 0.0f;
};

/// The same finger in two skeletons, root to tip.
struct BoneObject {
    std::vector<engine::Ref<engine::Transform>> targetBones;
    std::vector<engine::Ref<engine::Transform>> destinationBones;
    ENGINE_FIELDS(BoneObject, targetBones, destinationBones)
};

/// Copies joint rotations from one skeleton onto another every frame, blended by Weight; tips are left alone.
class BoneMapping : public engine::MonoBehaviour {
public:
    float Weight = 1.0f;
    std::vector<BoneObject> Fingers;
    bool ShowGizmos = true;

    void OnFrame() override;

    ENGINE_FIELDS(BoneMapping, Weight, Fingers, ShowGizmos)
};

}  // namespace Voq
