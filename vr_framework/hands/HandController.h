#pragma once

#include <memory>

#include "engine/content/EnumNames.h"
#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/Vector3.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "vr_framework/grab/Grabber.h"
#include "vr_framework/input/ControllerOffsetHelper.h"
#include "vr_framework/hands/AutoPoser.h"
#include "vr_framework/hands/HandPose.h"
#include "vr_framework/hands/HandPoseBlender.h"
#include "vr_framework/hands/HandPoser.h"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

namespace Voq {

class Grabbable;
class InputBridge;

/// The posing back end a hand uses while it holds nothing.
enum class HandPoserType { HandPoser = 0, Animator = 1, AutoPoser = 2, None = 3 };
ENGINE_ENUM_NAMES(HandPoserType, HandPoser, Animator, AutoPoser, None)

/// Makes a hand model follow the player's fingers and take the right shape when it holds something. Every frame it
/// turns the controller's grip, trigger and touch sensors into three amounts (grip, point, thumb) and, by what the
/// hand's grabber holds, drives one of three posing back ends: an animator with layers, the hand poser with its
/// open/closed blender, or the auto poser. Only one of them shapes the hand at a time.
///
/// The rig's hands read GripAmount, PointAmount and ThumbAmount, and may set MaxIndexFingerValue and the open pose
/// of the blender (SetupPoseBlender makes one from the packaged poses "Open" and "Closed").
class HandController : public engine::MonoBehaviour {
public:
    /// After the grabber (which decides what is held this frame), before the posers apply the shape.
    static constexpr int kExecutionOrder = -50;

    engine::Ref<engine::Transform> HandAnchor;
    bool ResetHandAnchorPosition = true;
    engine::Ref<engine::Animator> HandAnimator;
    engine::Ref<HandPoser> handPoser;
    engine::Ref<AutoPoser> autoPoser;
    engine::Ref<HandPoseBlender> poseBlender;
    HandPoserType IdlePoseType = HandPoserType::HandPoser;
    bool UseIndexFingerTracking = true;
    float HandAnimationSpeed = 20.0f;
    engine::Ref<Grabber> grabber;

    // This frame's amounts.
    float GripAmount = 0.0f;
    float PointAmount = 0.0f;
    float ThumbAmount = 0.0f;
    int PoseId = 0;
    engine::Ref<engine::GameObject> PreviousHeldObject;
    bool DoUpdateAnimationStates = true;
    bool DoUpdateHandPoser = true;

    /// Ceiling of the blender's index value.
    float MaxIndexFingerValue() const { return maxIndexFingerValue; }
    void SetMaxIndexFingerValue(float value) { maxIndexFingerValue = value; }
    /// The controller offset helper's values, zero without one.
    engine::Vector3 offsetPosition() const;
    engine::Vector3 offsetRotation() const;
    /// The child "OffsetHelper" made at start.
    engine::Transform* OffsetTransform() const { return offsetTransform.Get(); }
    /// Eased amounts sent to the animator.
    float PrevGrip() const { return _prevGrip; }
    float PrevPoint() const { return _prevPoint; }
    float PrevThumb() const { return _prevThumb; }

    void OnStarted() override;
    void OnFrame() override;
    void OnDestroyed() override;

    // Virtual operations, in slot order.
    virtual void UpdateHeldObjectState();
    virtual void UpdateIdleState();
    /// The grabber exists and holds a grabbable.
    virtual bool HoldingObject();
    virtual void CheckForGrabChange();
    virtual void OnGrabChange(engine::GameObject* newlyHeldObject);
    virtual void OnGrabDrop();
    /// When the animator is missing or inactive, the first active animator among the children.
    virtual void SetHandAnimator();
    virtual void UpdateFromInputs();
    virtual void UpdateAnimimationStates();
    virtual bool IsAnimatorGrabbable();
    virtual void UpdateHandPoser();
    virtual bool IsHandPoserGrabbable();
    virtual void UpdateHandPoserIdleState();
    /// Finger tracking on Knuckles controllers: nothing here.
    virtual void UpdateIndexFingerBlending() {}
    /// Finds (or adds) the poser's blender; false without a poser.
    virtual bool SetupPoseBlender();
    virtual std::shared_ptr<HandPose> GetDefaultOpenPose();
    virtual std::shared_ptr<HandPose> GetDefaultClosedPose();
    virtual void EnableHandPoser();
    virtual void EnableAutoPoser(bool continuous);
    virtual void DisablePoseBlender();
    virtual void DisableAutoPoser();
    virtual bool IsAutoPoserGrabbable();
    virtual void EnableHandAnimator();
    virtual void DisableHandAnimator();
    virtual void OnGrabberGrabbed(Grabbable* grabbable);
    virtual void UpdateCurrentHandPose();
    virtual void OnGrabberReleased(Grabbable* grabbable);

    /// resultMin + (resultMax - resultMin) x max(input - inputMin, 0) / (inputMax - inputMin); 1 for an empty input
    /// range.
    static float RemapLinear(float input, float inputMin, float inputMax, float resultMin, float resultMax);

    ENGINE_FIELDS(HandController, HandAnchor, ResetHandAnchorPosition, HandAnimator, handPoser, autoPoser, poseBlender,
                  IdlePoseType, UseIndexFingerTracking, HandAnimationSpeed, grabber, DoUpdateAnimationStates,
                  DoUpdateHandPoser)

protected:
    Grabbable* Held() const;
    void SubscribeToGrabber();
    void UnsubscribeFromGrabber();

    float _prevGrip = 0.0f, _prevPoint = 0.0f, _prevThumb = 0.0f;
    bool _thumbIsNear = false, _indexIsNear = false;
    float _triggerValue = 0.0f, _gripValue = 0.0f;
    engine::Ref<ControllerOffsetHelper> offset;
    engine::Ref<InputBridge> input;
    engine::Ref<engine::Transform> offsetTransform;
    engine::Ref<engine::Rigidbody> rigid;
    float maxIndexFingerValue = 1.0f;

private:
    engine::Ref<Grabber> _subscribedGrabber;
    engine::SubscriptionId _grabbedSub = 0, _releasedSub = 0;
};

}  // namespace Voq
