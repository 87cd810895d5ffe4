#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "vr_framework/hands/HandPose.h"

namespace Voq {

/// Applies hand poses to a hand model's joint transforms. Assigning CurrentPose is the normal way to shape a hand:
/// the change is noticed on the next frame, and the hand eases toward the new pose for two seconds at a factor of
/// frame time x AnimationSpeed per frame, then holds still unless ContinuousUpdate is set.
class HandPoser : public engine::MonoBehaviour {
public:
    using JointList = std::vector<engine::Ref<engine::Transform>>;

    bool ShowGizmos = true;
    std::string ResourcePath = "Assets/Voq Framework/HandPoser/Poses/Resources/";
    std::string PoseName = "Default";
    std::shared_ptr<HandPose> CurrentPose;
    float AnimationSpeed = 15.0f;
    bool UpdateJointRotations = true;
    bool UpdateJointPositions = false;
    bool UpdateWristPosition = true;
    engine::Ref<engine::Transform> WristJoint;
    JointList ThumbJoints, IndexJoints, MiddleJoints, RingJoints, PinkyJoints, OtherJoints;
    bool ContinuousUpdate = false;
    std::shared_ptr<HandPose> previousPose;
    bool doSingleAnimation = false;
    float editorAnimationTime = 0.0f;
    float maxEditorAnimationTime = 2.0f;

    void OnStarted() override;
    void OnFrame() override;

    /// Restarts the change animation without changing the pose.
    void OnPoseChanged();

    // Virtual operations, in slot order.
    virtual std::vector<FingerJoint> GetJointsFromTransforms(const JointList& joints);
    virtual std::optional<FingerJoint> GetJointFromTransform(engine::Transform* joint);
    virtual void UpdateHandPose(const HandPose& pose, bool lerp);
    virtual void UpdateHandPose(const HandPoseDefinition& pose, bool lerp);
    virtual void UpdateJoint(const FingerJoint* fromJoint, engine::Transform* toTransform, bool doLerp,
                             bool updatePosition, bool updateRotation);
    virtual void UpdateJoint(const FingerJoint* fromJoint, engine::Transform* toTransform, float lerpAmount,
                             bool updatePosition, bool updateRotation);
    virtual void UpdateJoints(const std::vector<FingerJoint>& joints, const JointList& toTransforms, bool doLerp);
    virtual void UpdateJoints(const std::vector<FingerJoint>& joints, const JointList& toTransforms, float lerpAmount);
    virtual HandPoseDefinition GetHandPoseDefinition();
    /// At run time nothing is written: poses are saved by the authoring tools; a notice says so.
    virtual void SavePoseAsAsset(const std::string& poseName);
    /// Saves under the first name, from poseName on, for which no file exists in ResourcePath.
    virtual void CreateUniquePose(const std::string& poseName);
    virtual std::shared_ptr<HandPose> GetHandPoseAsset() { return nullptr; }
    virtual void DoPoseUpdate();
    virtual void ResetEditorHandles();

    HandPoseDefinition HandPoseJoints() { return GetHandPoseDefinition(); }
    FingerJoint GetWristJoint();
    std::vector<FingerJoint> GetThumbJoints() { return GetJointsFromTransforms(ThumbJoints); }
    std::vector<FingerJoint> GetIndexJoints() { return GetJointsFromTransforms(IndexJoints); }
    std::vector<FingerJoint> GetMiddleJoints() { return GetJointsFromTransforms(MiddleJoints); }
    std::vector<FingerJoint> GetRingJoints() { return GetJointsFromTransforms(RingJoints); }
    std::vector<FingerJoint> GetPinkyJoints() { return GetJointsFromTransforms(PinkyJoints); }
    std::vector<FingerJoint> GetOtherJoints() { return GetJointsFromTransforms(OtherJoints); }
    /// 0 without thumb or index joints; else every list's length plus 1 for the wrist.
    int GetTotalJointsCount() const;
    static engine::Transform* GetTip(const JointList& joints);
    engine::Transform* GetThumbTip() const { return GetTip(ThumbJoints); }
    engine::Transform* GetIndexTip() const { return GetTip(IndexJoints); }
    engine::Transform* GetMiddleTip() const { return GetTip(MiddleJoints); }
    engine::Transform* GetRingTip() const { return GetTip(RingJoints); }
    engine::Transform* GetPinkyTip() const { return GetTip(PinkyJoints); }
    /// Centre of a sphere of tipRadius touching the finger's tip from inside.
    static engine::Vector3 GetFingerTipPositionWithOffset(const JointList& jointTransforms, float tipRadius);

    ENGINE_FIELDS(HandPoser, ShowGizmos, ResourcePath, PoseName, CurrentPose, AnimationSpeed, UpdateJointRotations,
                  UpdateJointPositions, UpdateWristPosition, WristJoint, ThumbJoints, IndexJoints, MiddleJoints,
                  RingJoints, PinkyJoints, OtherJoints, ContinuousUpdate)

private:
    float LerpAmount(bool doLerp) const;
};

}  // namespace Voq
