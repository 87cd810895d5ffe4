#pragma once

#include <memory>

#include "engine/content/EnumNames.h"
#include "engine/content/JsonMapper.h"
#include "engine/content/MathFields.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/physics/Physics.h"
#include "engine/routine/Routine.h"
#include "vr_framework/hands/HandPose.h"
#include "vr_framework/hands/HandPoseMarkers.h"
#include "vr_framework/hands/HandPoser.h"

namespace engine {
class Collider;
}

namespace Voq {

/// How the auto poser's editor drawing shows the tip spheres.
enum class GizmoDisplayType { Wire = 0, Solid = 1, None = 2 };
ENGINE_ENUM_NAMES(GizmoDisplayType, Wire, Solid, None)

/// Finds a grip for an object without an authored pose: from the open pose, every finger curls toward the closed
/// pose by at most one degree per step until its tip sphere overlaps a solid collider, each finger stopping on its
/// own (at most 300 steps). The hand's joints are restored after each search; the result is applied through the
/// poser, at once or eased.
///
/// A search reuses its joint buffers, so after the first one it allocates nothing but what the physics query does.
class AutoPoser : public engine::MonoBehaviour {
public:
    /// After the poser, so a continuous search is what the frame shows.
    static constexpr int kExecutionOrder = 20;
    static constexpr int kMaxSteps = 300;

    std::shared_ptr<HandPose> OpenHandPose;
    std::shared_ptr<HandPose> ClosedHandPose;
    float FingerTipRadius = 0.00875f;
    engine::Ref<FingerTipCollider> ThumbCollider, IndexFingerCollider, MiddleFingerCollider, RingFingerCollider,
            PinkyFingerCollider;
    bool UpdateContinuously = false;
    std::shared_ptr<HandPose> IdleHandPose;
    int CollisionLayerMask = engine::Physics::AllLayers;
    bool ShowGizmos = true;
    GizmoDisplayType GizmoType = GizmoDisplayType::Wire;
    engine::Color GizmoColor = engine::Color::White();
    engine::Ref<HandPoser> InspectedPose;

    /// The last search's result as published; empty until a search found one.
    const HandPoseDefinition& CollisionPose() const { return collisionPose; }
    /// Any finger touched in the last search.
    bool CollisionDetected() const { return _thumbHit || _indexHit || _middleHit || _ringHit || _pinkyHit; }
    bool ThumbHit() const { return _thumbHit; }
    bool IndexHit() const { return _indexHit; }
    bool MiddleHit() const { return _middleHit; }
    bool RingHit() const { return _ringHit; }
    bool PinkyHit() const { return _pinkyHit; }
    /// Steps taken by the last search.
    int StepCount() const { return _count; }

    /// One search; null without a poser, an open or a closed pose. The hand is left exactly as it was. The result
    /// lives in this component until the next search.
    const HandPoseDefinition* GetAutoPose();

    void OnStarted() override;
    void OnFrame() override;

    // Virtual operations, in slot order.
    /// collisionPose := one search; a result is applied through the poser.
    virtual void UpdateAutoPose(bool lerp);
    /// Continuous searching for 0.2 s.
    virtual void UpdateAutoPoseOnce();
    /// One curling step of one finger from its start, then the touch test at the tip sphere taken before the step.
    virtual bool LoopThroughJoints(const HandPoser::JointList& fromJoints, const std::vector<FingerJoint>& toJoints,
                                   engine::Vector3 tipPosition, float tipRadius);
    /// A present collider that is not a trigger.
    virtual bool IsValidCollision(engine::Collider* col);

    /// Deep copies (a copy of a definition reuses the target's storage).
    static HandPoseDefinition CopyHandDefinition(const HandPoseDefinition& definition) { return definition; }
    static std::vector<FingerJoint> GetJointsCopy(const std::vector<FingerJoint>& joints) { return joints; }
    static FingerJoint GetJointCopy(const FingerJoint& joint) { return joint; }

    bool GetThumbHit(HandPoser& poser);
    bool GetIndexHit(HandPoser& poser);
    bool GetMiddleHit(HandPoser& poser);
    bool GetRingHit(HandPoser& poser);
    bool GetPinkyHit(HandPoser& poser);

    ENGINE_FIELDS(AutoPoser, OpenHandPose, ClosedHandPose, FingerTipRadius, ThumbCollider, IndexFingerCollider,
                  MiddleFingerCollider, RingFingerCollider, PinkyFingerCollider, UpdateContinuously, IdleHandPose,
                  CollisionLayerMask, ShowGizmos, GizmoType, GizmoColor, InspectedPose)

protected:
    HandPoseDefinition currentPose;
    HandPoseDefinition tempPose;
    HandPoseDefinition collisionPose;
    int _count = 0;
    bool _thumbHit = false, _indexHit = false, _middleHit = false, _ringHit = false, _pinkyHit = false;

private:
    bool FingerHit(const HandPoser::JointList& joints, const std::vector<FingerJoint>& closed,
                   FingerTipCollider* tipCollider);
    engine::Routine AutoPoseForAWhile();

    engine::Coroutine _onceRoutine;
    std::vector<engine::Collider*> _overlaps;
};

/// Captures the poser's joints into an existing definition, reusing its storage.
void CaptureHandPose(const HandPoser& poser, HandPoseDefinition& into);

}  // namespace Voq
