/*
 * Searches for a grip by posing the real hand: the joints are saved, set to the open pose, curled
 * step by step toward the closed pose with a physics query at each fingertip, captured as the
 * result and then put back. GetAutoPose runs that search, UpdateAutoPose publishes and applies its
 * result, and OnFrame chooses between applying it and easing to the idle pose. The hit flags and
 * the step count keep the last search's outcome, and OnFrame reads those flags on the following
 * frame. The returned pose points into a buffer that the next search overwrites, so callers copy
 * it.
 */
#include "vr_framework/hands/AutoPoser.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/routine/Wait.h"

namespace Voq {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

void CaptureJoints(const HandPoser::JointList& joints, std::vector<FingerJoint>& into) {
    std::size_t n = 0;
    for (const auto& ref : joints) {
        const Transform* t = ref.Get();
        // Missing joints leave no gap, so the captured list can be shorter than the joint list.
        if (!t) continue;
        if (n == into.size()) into.emplace_back();
        FingerJoint& j = into[n++];
        j.TransformName = t->Name();  // reuses the string's storage
        j.LocalPosition = t->LocalPosition();
        j.LocalRotation = t->LocalRotation();
    }
    // Drops entries left over from an earlier, longer capture.
    into.resize(n);
}

}  // namespace

void CaptureHandPose(const HandPoser& poser, HandPoseDefinition& into) {
    if (const Transform* wrist = poser.WristJoint.Get()) {
        into.WristJoint.TransformName = wrist->Name();
        into.WristJoint.LocalPosition = wrist->LocalPosition();
        into.WristJoint.LocalRotation = wrist->LocalRotation();
    } else {
        // The target is reused, so without this reset it would keep the wrist of an earlier
        // capture.
        into.WristJoint = FingerJoint{};
    }
    CaptureJoints(poser.ThumbJoints, into.ThumbJoints);
    CaptureJoints(poser.IndexJoints, into.IndexJoints);
    CaptureJoints(poser.MiddleJoints, into.MiddleJoints);
    CaptureJoints(poser.RingJoints, into.RingJoints);
    CaptureJoints(poser.PinkyJoints, into.PinkyJoints);
    CaptureJoints(poser.OtherJoints, into.OtherJoints);
}

void AutoPoser::OnStarted() {
    if (!InspectedPose) InspectedPose = GetComponent<HandPoser>();
}

void AutoPoser::OnFrame() {
    if (!UpdateContinuously) return;
    HandPoser* poser = InspectedPose.Get();
    // These flags come from the previous search. A touch found in the idle branch below therefore
    // takes effect one frame later, and a lost touch returns the hand to idle in the same way.
    if (CollisionDetected() || !IdleHandPose || !poser) {
        UpdateAutoPose(true);
        return;
    }
    // Search only, to notice a touch; until then the hand eases toward its idle pose.
    if (const HandPoseDefinition* found = GetAutoPose()) collisionPose = *found;
    // The search has already restored the joints, so the easing continues from the pose the hand
    // really had.
    poser->UpdateHandPose(*IdleHandPose, true);
}

const HandPoseDefinition* AutoPoser::GetAutoPose() {
    HandPoser* poser = InspectedPose.Get();
    if (!poser || !OpenHandPose || !ClosedHandPose) return nullptr;
    CaptureHandPose(*poser, currentPose);
    poser->UpdateHandPose(OpenHandPose->Joints, false);
    _count = 0;
    _thumbHit = _indexHit = _middleHit = _ringHit = _pinkyHit = false;
    for (;;) {
        // A hit is kept for the rest of the search, and a finger that has hit is not stepped
        // again; that is what holds it in place while the others curl on.
        if (!_thumbHit) _thumbHit = GetThumbHit(*poser);
        if (!_indexHit) _indexHit = GetIndexHit(*poser);
        if (!_middleHit) _middleHit = GetMiddleHit(*poser);
        if (!_ringHit) _ringHit = GetRingHit(*poser);
        if (!_pinkyHit) _pinkyHit = GetPinkyHit(*poser);
        if (_thumbHit && _indexHit && _middleHit && _ringHit && _pinkyHit) break;
        // Reached only when some finger is still free, so the count stays 0 if all five touch in
        // the first pass and is 300 when the search runs out.
        if (++_count >= kMaxSteps) break;
    }
    // Must come before the restore, which overwrites the curled joints.
    CaptureHandPose(*poser, tempPose);
    poser->UpdateHandPose(currentPose, false);
    return &tempPose;
}

void AutoPoser::UpdateAutoPose(bool lerp) {
    const HandPoseDefinition* found = GetAutoPose();
    if (!found) return;
    collisionPose = *found;
    // InspectedPose is present here, since the search returns null without it.
    InspectedPose->UpdateHandPose(collisionPose, lerp);
}

void AutoPoser::UpdateAutoPoseOnce() {
    // Stops an earlier run, whose end would otherwise switch searching off before the new 0.2
    // seconds are over.
    StopCoroutine(_onceRoutine);
    _onceRoutine = StartCoroutine(AutoPoseForAWhile());
}

engine::Routine AutoPoser::AutoPoseForAWhile() {
    UpdateContinuously = true;
    co_await engine::Wait::Seconds(0.2f);
    UpdateContinuously = false;
}

bool AutoPoser::FingerHit(const HandPoser::JointList& joints, const std::vector<FingerJoint>& closed,
                          FingerTipCollider* tipCollider) {
    Vector3 tip;
    float radius = FingerTipRadius;
    if (tipCollider) {
        tip = tipCollider->GetTransform()->Position();
        radius = tipCollider->Radius;
    } else {
        tip = HandPoser::GetFingerTipPositionWithOffset(joints, FingerTipRadius);
    }
    // The tip was read before the joints move, so a finger that touches rests up to one degree per
    // joint beyond the tested position.
    return LoopThroughJoints(joints, closed, tip, radius);
}

bool AutoPoser::GetThumbHit(HandPoser& poser) {
    return FingerHit(poser.ThumbJoints, ClosedHandPose->Joints.ThumbJoints, ThumbCollider.Get());
}
bool AutoPoser::GetIndexHit(HandPoser& poser) {
    return FingerHit(poser.IndexJoints, ClosedHandPose->Joints.IndexJoints, IndexFingerCollider.Get());
}
bool AutoPoser::GetMiddleHit(HandPoser& poser) {
    return FingerHit(poser.MiddleJoints, ClosedHandPose->Joints.MiddleJoints, MiddleFingerCollider.Get());
}
bool AutoPoser::GetRingHit(HandPoser& poser) {
    return FingerHit(poser.RingJoints, ClosedHandPose->Joints.RingJoints, RingFingerCollider.Get());
}
bool AutoPoser::GetPinkyHit(HandPoser& poser) {
    return FingerHit(poser.PinkyJoints, ClosedHandPose->Joints.PinkyJoints, PinkyFingerCollider.Get());
}

bool AutoPoser::LoopThroughJoints(const HandPoser::JointList& fromJoints, const std::vector<FingerJoint>& toJoints,
                                  Vector3 tipPosition, float tipRadius) {
    if (toJoints.empty() || fromJoints.empty()) return false;
    for (std::size_t i = 0; i < fromJoints.size(); ++i) {
        // The touch test runs on the last joint's turn, so a finger needs a closed-pose entry for
        // each of its joints to report a hit.
        if (i >= toJoints.size()) return false;
        Transform* joint = fromJoints[i].Get();
        if (!joint) continue;
        const FingerJoint& target = toJoints[i];
        // The limit is one whole unit, so an offset shorter than that is covered in a single step,
        // while a 90 degree bend takes about 90.
        joint->SetLocalPosition(Vector3::MoveTowards(joint->LocalPosition(), target.LocalPosition, 1.0f));
        const Quaternion from = joint->LocalRotation();
        // Within roughly 0.16 degrees of the target, the joint takes the closed rotation exactly.
        if (Quaternion::Dot(from, target.LocalRotation) > 0.999999f)
            joint->SetLocalRotation(target.LocalRotation);
        else
            joint->SetLocalRotation(Quaternion::RotateTowards(from, target.LocalRotation, 1.0f));
        if (i + 1 == fromJoints.size()) {
            engine::Physics::OverlapSphereNonAlloc(tipPosition, tipRadius, _overlaps, CollisionLayerMask,
                                                   engine::QueryTriggerInteraction::Ignore);
            for (engine::Collider* c : _overlaps)
                if (IsValidCollision(c)) return true;
        }
    }
    return false;
}

bool AutoPoser::IsValidCollision(engine::Collider* col) { return col && !col->IsTrigger(); }

}  // namespace Voq
