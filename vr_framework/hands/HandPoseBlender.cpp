/*
 * Closes a hand finger by finger between two poses, and carries joint rotations from one skeleton
 * to another. On a blender frame the poser first applies Pose1 at once, then the thumb, index,
 * middle, ring and pinky lists are moved from there toward Pose2 by their own values. The blender
 * holds no joints itself: it reads the poser's lists and goes through its UpdateJoints.
 */
#include "vr_framework/hands/HandPoseBlender.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Voq {

using engine::Quaternion;

void HandPoseBlender::OnStarted() { handPoser = GetComponent<HandPoser>(); }

void HandPoseBlender::OnFrame() {
    if (UpdatePose) UpdatePoseFromInputs();
}

// The member pointer picks the same finger's list out of Pose2. Without a Pose2 the finger stays
// as Pose1 left it.
void HandPoseBlender::Finger(const std::vector<FingerJoint> HandPoseDefinition::*finger,
                             const HandPoser::JointList& joints, float amount) {
    if (HandPoser* poser = handPoser.Get(); poser && Pose2) poser->UpdateJoints(Pose2->Joints.*finger, joints, amount);
}

void HandPoseBlender::UpdateThumb(float amount) {
    if (handPoser) Finger(&HandPoseDefinition::ThumbJoints, handPoser->ThumbJoints, amount);
}
void HandPoseBlender::UpdateIndex(float amount) {
    if (handPoser) Finger(&HandPoseDefinition::IndexJoints, handPoser->IndexJoints, amount);
}
void HandPoseBlender::UpdateMiddle(float amount) {
    if (handPoser) Finger(&HandPoseDefinition::MiddleJoints, handPoser->MiddleJoints, amount);
}
void HandPoseBlender::UpdateRing(float amount) {
    if (handPoser) Finger(&HandPoseDefinition::RingJoints, handPoser->RingJoints, amount);
}
void HandPoseBlender::UpdatePinky(float amount) {
    if (handPoser) Finger(&HandPoseDefinition::PinkyJoints, handPoser->PinkyJoints, amount);
}

void HandPoseBlender::UpdateGrip(float amount) {
    MiddleValue = RingValue = PinkyValue = amount;
    UpdateMiddle(amount);
    UpdateRing(amount);
    UpdatePinky(amount);
    _lastGripValue = amount;
}

void HandPoseBlender::DoIdleBlendPose() {
    HandPoser* poser = handPoser.Get();
    if (!Pose1 || !poser) return;
    // Starting over from Pose1 keeps the blend from piling up: two frames at 0.5 without it would
    // reach 0.75 of the way.
    poser->UpdateHandPose(*Pose1, false);
    UpdateThumb(ThumbValue);
    UpdateIndex(IndexValue);
    // A grip change overwrites the three finger values; while the grip rests, they can be set one
    // by one. After GripValue goes from 0 to 0.5, a RingValue of 1 holds until the grip changes
    // again.
    if (GripValue != _lastGripValue) {
        UpdateGrip(GripValue);
    } else {
        UpdateMiddle(MiddleValue);
        UpdateRing(RingValue);
        UpdatePinky(PinkyValue);
    }
}

void BoneMapping::OnFrame() {
    if (!(Weight > 0.0f)) return;
    for (const BoneObject& finger : Fingers) {
        const std::size_t n = finger.destinationBones.size();
        // Stops before the last destination bone, the tip. Writing i + 1 < n rather than i < n - 1
        // matters for an empty list, where the unsigned n - 1 would wrap around.
        for (std::size_t i = 0; i + 1 < n && i < finger.targetBones.size(); ++i) {
            engine::Transform* dest = finger.destinationBones[i].Get();
            engine::Transform* target = finger.targetBones[i].Get();
            if (!dest || !target) continue;
            // The turn from dest to target, in dest's own frame; multiplied on the right at full
            // weight it gives exactly target's rotation.
            Quaternion delta = Quaternion::Inverse(dest->Rotation()) * target->Rotation();
            if (Weight < 1.0f) delta = Quaternion::Slerp(Quaternion::Identity(), delta, Weight);
            dest->SetRotation(dest->Rotation() * delta);
        }
    }
}

}  // namespace Voq
