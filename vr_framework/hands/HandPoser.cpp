/*
 * Shapes a hand model by writing stored joint poses into its transforms. A frame first looks for a
 * change of CurrentPose, which opens a timed window, and while that window or ContinuousUpdate
 * lasts the pose is applied with an eased factor. Whole poses split into the wrist and six joint
 * lists, and all of them end in the UpdateJoint that takes a float factor. The capturing methods
 * go the other way, from transforms to joint records.
 */
#include "vr_framework/hands/HandPoser.h"

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"
#include "engine/math/Mathf.h"
#include "vr_framework/hands/HandPoseMarkers.h"

namespace Voq {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

void HandPoser::OnStarted() { OnPoseChanged(); }

void HandPoser::OnPoseChanged() {
    editorAnimationTime = 0.0f;
    doSingleAnimation = true;
}

void HandPoser::OnFrame() {
    // Two assets with the same name count as the same pose; clearing the pose is no change (the hand stays).
    const bool changed = !previousPose || (CurrentPose && previousPose && CurrentPose->Name() != previousPose->Name());
    // Until a first pose is assigned previousPose stays null, so the window restarts on each frame
    // and a late first pose still gets its full time.
    if (changed) {
        OnPoseChanged();
        previousPose = CurrentPose;
    }
    if (ContinuousUpdate || doSingleAnimation) DoPoseUpdate();
}

void HandPoser::DoPoseUpdate() {
    // Each call covers a fraction of the way that is left, so the hand slows as it nears the pose.
    // At 0.02 s and speed 15 that is 0.3, leaving 0.7, then 0.49, then 0.343 of the way.
    if (CurrentPose) UpdateHandPose(CurrentPose->Joints, true);
    if (doSingleAnimation) {
        editorAnimationTime += engine::Time::DeltaTime();
        if (editorAnimationTime >= maxEditorAnimationTime) {
            editorAnimationTime = 0.0f;
            doSingleAnimation = false;
        }
    }
}

// Not limited here: at speed 15 a frame longer than 1/15 s gives more than 1, which UpdateJoint
// clamps.
float HandPoser::LerpAmount(bool doLerp) const { return doLerp ? engine::Time::DeltaTime() * AnimationSpeed : 1.0f; }

void HandPoser::UpdateHandPose(const HandPose& pose, bool lerp) { UpdateHandPose(pose.Joints, lerp); }

void HandPoser::UpdateHandPose(const HandPoseDefinition& pose, bool lerp) {
    // When easing, the wrist's position follows its own switch, while the finger joints follow
    // UpdateJointPositions.
    UpdateJoint(&pose.WristJoint, WristJoint.Get(), lerp, UpdateWristPosition, UpdateJointRotations);
    UpdateJoints(pose.ThumbJoints, ThumbJoints, lerp);
    UpdateJoints(pose.IndexJoints, IndexJoints, lerp);
    UpdateJoints(pose.MiddleJoints, MiddleJoints, lerp);
    UpdateJoints(pose.RingJoints, RingJoints, lerp);
    UpdateJoints(pose.PinkyJoints, PinkyJoints, lerp);
    UpdateJoints(pose.OtherJoints, OtherJoints, lerp);
}

void HandPoser::UpdateJoint(const FingerJoint* fromJoint, Transform* toTransform, bool doLerp, bool updatePosition,
                            bool updateRotation) {
    UpdateJoint(fromJoint, toTransform, LerpAmount(doLerp), updatePosition, updateRotation);
}

void HandPoser::UpdateJoint(const FingerJoint* fromJoint, Transform* toTransform, float lerpAmount, bool updatePosition,
                            bool /*updateRotation*/) {
    if (!fromJoint || !toTransform) return;
    // Exact comparison on purpose of the rule below: a factor of 1.5 does not come this way but is
    // clamped to 1 further down, where updatePosition still counts.
    if (lerpAmount == 1.0f) {
        // Applied at once: the poser's own switches decide, not the arguments.
        if (UpdateJointPositions) toTransform->SetLocalPosition(fromJoint->LocalPosition);
        if (UpdateJointRotations) toTransform->SetLocalRotation(fromJoint->LocalRotation);
        return;
    }
    const float t = engine::Mathf::Clamp01(lerpAmount);
    if (updatePosition)
        toTransform->SetLocalPosition(Vector3::Lerp(toTransform->LocalPosition(), fromJoint->LocalPosition, t));
    if (UpdateJointRotations)
        toTransform->SetLocalRotation(Quaternion::Lerp(toTransform->LocalRotation(), fromJoint->LocalRotation, t));
}

void HandPoser::UpdateJoints(const std::vector<FingerJoint>& joints, const JointList& toTransforms, bool doLerp) {
    UpdateJoints(joints, toTransforms, LerpAmount(doLerp));
}

void HandPoser::UpdateJoints(const std::vector<FingerJoint>& joints, const JointList& toTransforms, float lerpAmount) {
    if (joints.empty() || toTransforms.empty()) return;
    // Lists of equal length pair up by index and their names are not read.
    const bool sameLength = joints.size() == toTransforms.size();
    // Walks the shorter length. Even when names are compared, joint i is held against transform i
    // alone, with no search for a name at another index.
    for (std::size_t i = 0; i < joints.size() && i < toTransforms.size(); ++i) {
        Transform* t = toTransforms[i].Get();
        if (!t) continue;
        // Lists of different lengths match joint and transform by name.
        if (!sameLength && joints[i].TransformName != t->Name()) continue;
        UpdateJoint(&joints[i], t, lerpAmount, UpdateJointPositions, UpdateJointRotations);
    }
}

std::optional<FingerJoint> HandPoser::GetJointFromTransform(Transform* joint) {
    if (!joint) return std::nullopt;
    return FingerJoint{joint->Name(), joint->LocalPosition(), joint->LocalRotation()};
}

// Empty references are left out, so the result can be shorter than joints; UpdateJoints would then
// compare names when it is applied back.
std::vector<FingerJoint> HandPoser::GetJointsFromTransforms(const JointList& joints) {
    std::vector<FingerJoint> out;
    for (const auto& ref : joints)
        if (auto j = GetJointFromTransform(ref.Get())) out.push_back(*j);
    return out;
}

// Without a wrist transform this gives a default joint, with an empty name and identity rotation.
FingerJoint HandPoser::GetWristJoint() { return GetJointFromTransform(WristJoint.Get()).value_or(FingerJoint{}); }

HandPoseDefinition HandPoser::GetHandPoseDefinition() {
    HandPoseDefinition d;
    d.WristJoint = GetWristJoint();
    d.ThumbJoints = GetThumbJoints();
    d.IndexJoints = GetIndexJoints();
    d.MiddleJoints = GetMiddleJoints();
    d.RingJoints = GetRingJoints();
    d.PinkyJoints = GetPinkyJoints();
    d.OtherJoints = GetOtherJoints();
    return d;
}

int HandPoser::GetTotalJointsCount() const {
    // An unset thumb or index list counts as a hand that is not set up, whatever the other lists
    // hold.
    if (ThumbJoints.empty() || IndexJoints.empty()) return 0;
    const std::size_t n = ThumbJoints.size() + IndexJoints.size() + MiddleJoints.size() + RingJoints.size() +
                          PinkyJoints.size() + OtherJoints.size();
    return static_cast<int>(n) + (WristJoint ? 1 : 0);
}

Transform* HandPoser::GetTip(const JointList& joints) { return joints.empty() ? nullptr : joints.back().Get(); }

// Steps back from the tip toward the joint before it by tipRadius. With the tip at x = 0.02, the
// previous joint at 0 and a radius of 0.00875, the centre is at x = 0.01125. Without a previous
// joint the tip itself is returned, without a tip the zero vector.
Vector3 HandPoser::GetFingerTipPositionWithOffset(const JointList& jointTransforms, float tipRadius) {
    Transform* tip = GetTip(jointTransforms);
    if (!tip) return Vector3::Zero();
    const Vector3 at = tip->Position();
    if (jointTransforms.size() < 2) return at;
    Transform* previous = jointTransforms[jointTransforms.size() - 2].Get();
    if (!previous) return at;
    const Vector3 d = previous->Position() - at;
    const float length = d.Magnitude();
    // Joints that coincide give no direction, and dividing by their distance would not yield a
    // usable one.
    return length > 0.00001f ? at + d / length * tipRadius : at;
}

void HandPoser::SavePoseAsAsset(const std::string& poseName) {
    engine::Log::Info("Hand pose \"" + poseName +
                      "\" was not saved: poses can only be saved in the authoring editor. Store them in another "
                      "format, such as JSON, to save them at run time.");
}

void HandPoser::CreateUniquePose(const std::string& poseName) {
    const std::string base = poseName.empty() ? "Pose" : poseName;
    // The path is joined as plain text, so ResourcePath must end with a separator. With the error
    // code overload a failed lookup does not throw and counts as a free name.
    auto exists = [this](const std::string& name) {
        std::error_code ec;
        return std::filesystem::exists(ResourcePath + name + ".asset", ec);
    };
    std::string candidate = base;
    // The bare name is tried first, then numbers from 0: "Pose", "Pose 0", "Pose 1".
    for (int i = 0; exists(candidate); ++i) candidate = base + " " + std::to_string(i);
    SavePoseAsAsset(candidate);
}

void HandPoser::ResetEditorHandles() {
    for (EditorHandle* handle : GetComponentsInChildren<EditorHandle>(true)) engine::Object::DestroyImmediate(handle);
}

}  // namespace Voq
