/*
 * Each frame the hand compares what its grabber holds with the object it remembers, reads the
 * controller into grip, point and thumb amounts, then shapes itself by the held item's pose type
 * or, when empty, by IdlePoseType. The animator, the hand poser with its blender, and the auto
 * poser compete for the same fingers, so the Enable and Disable methods switch them against each
 * other. Grabber events reach the same state outside the frame loop: a grab fills in a missing
 * pose and a release runs the drop handling at once.
 */
#include "vr_framework/hands/HandController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "vr_framework/grab/GrabPoint.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/Grabber.h"
#include "vr_framework/hands/AutoPoser.h"
#include "vr_framework/hands/HandPoseBlender.h"
#include "vr_framework/hands/HandPoser.h"
#include "vr_framework/input/InputBridge.h"

namespace Voq {

using engine::Vector3;

namespace {

// A null pointer counts as inactive, so callers can pass in the Get() of an empty reference.
bool ActiveAndEnabled(const engine::Behaviour* b) { return b && b->IsActiveAndEnabled(); }

/// The first active and enabled component of that type on the object or below it.
template <class T>
T* FirstActiveInChildren(const engine::Component& on) {
    for (T* c : on.GetComponentsInChildren<T>())
        if (c->IsActiveAndEnabled()) return c;
    return nullptr;
}

// Covers the share DeltaTime x rate of the remaining distance. At rate 20 and 1/60 s the share is
// 1/3, so 0 heading for 1 gives 0.333, then 0.556. The clamp makes a frame of 0.05 s or longer
// land on the target instead of overshooting it.
float EaseToward(float value, float target, float rate) {
    return value + (target - value) * engine::Mathf::Clamp01(engine::Time::DeltaTime() * rate);
}

}  // namespace

// The offset helper is looked up in OnStarted, so both getters give zero before that.
Vector3 HandController::offsetPosition() const { return offset ? offset->OffsetPosition : Vector3::Zero(); }
Vector3 HandController::offsetRotation() const { return offset ? offset->OffsetRotation : Vector3::Zero(); }

void HandController::OnStarted() {
    rigid = GetComponent<engine::Rigidbody>();
    offset = GetComponent<ControllerOffsetHelper>();
    offsetTransform = engine::GameObject::Create("OffsetHelper", GetTransform())->GetTransform();
    if (engine::Transform* anchor = HandAnchor.Get()) {
        GetTransform()->SetParent(anchor, false);
        offsetTransform->SetParent(anchor, false);
        if (ResetHandAnchorPosition) {
            GetTransform()->SetLocalPosition(offsetPosition());
            GetTransform()->SetLocalEulerAngles(offsetRotation());
        }
    }
    // A grabber set in the content wins over the search. This has to come before
    // SubscribeToGrabber, which does nothing while the reference is empty.
    if (!grabber) grabber = GetComponentInChildren<Grabber>();
    SubscribeToGrabber();
    SetHandAnimator();
    input = InputBridge::Instance();
}

// The listeners capture this, so they must not stay registered on a grabber that outlives the
// hand.
void HandController::OnDestroyed() { UnsubscribeFromGrabber(); }

// Calling this again with the same grabber does nothing, which lets UpdateFromInputs repeat it
// every frame while the grabber is off. A different grabber first loses the old pair of listeners,
// so one grab is never handled twice.
void HandController::SubscribeToGrabber() {
    Grabber* g = grabber.Get();
    if (!g || _subscribedGrabber == g) return;
    UnsubscribeFromGrabber();
    _subscribedGrabber = g;
    _grabbedSub = g->onAfterGrabEvent.AddListener([this](Grabbable* item) { OnGrabberGrabbed(item); });
    _releasedSub = g->onReleaseEvent.AddListener([this](Grabbable* item) { OnGrabberReleased(item); });
}

void HandController::UnsubscribeFromGrabber() {
    if (Grabber* g = _subscribedGrabber.Get()) {
        g->onAfterGrabEvent.RemoveListener(_grabbedSub);
        g->onReleaseEvent.RemoveListener(_releasedSub);
    }
    _subscribedGrabber.Reset();
}

// The grab check runs first so that the right back end is switched on before it is updated below.
// The inputs come next because both update methods read the values they set.
void HandController::OnFrame() {
    CheckForGrabChange();
    UpdateFromInputs();
    if (HoldingObject())
        UpdateHeldObjectState();
    else
        UpdateIdleState();
}

// Null covers both a missing grabber and an empty one, so callers need a single check.
Grabbable* HandController::Held() const {
    Grabber* g = grabber.Get();
    return g ? g->HeldGrabbable.Get() : nullptr;
}

bool HandController::HoldingObject() { return Held() != nullptr; }

// Auto pose items match neither branch: OnGrabChange has already started the auto poser, and it
// needs nothing more from here.
void HandController::UpdateHeldObjectState() {
    if (IsAnimatorGrabbable())
        UpdateAnimimationStates();
    else if (IsHandPoserGrabbable())
        UpdateHandPoser();
}

void HandController::UpdateIdleState() {
    switch (IdlePoseType) {
        case HandPoserType::HandPoser:
            UpdateHandPoserIdleState();
            break;
        case HandPoserType::Animator:
            UpdateAnimimationStates();
            break;
        case HandPoserType::AutoPoser:
            // Asked for on each idle frame. With continuous posing this only sets the flag again
            // and keeps the animator and the blender off, so the repetition is harmless.
            EnableAutoPoser(true);
            break;
        case HandPoserType::None:
            break;
    }
}

// Passing straight from one item to another goes through OnGrabChange without a drop in between.
// When the release event has already run OnGrabDrop, PreviousHeldObject is empty and the drop is
// not handled a second time.
void HandController::CheckForGrabChange() {
    if (!grabber) return;
    Grabbable* held = Held();
    if (!held && PreviousHeldObject) {
        OnGrabDrop();
    } else if (held && PreviousHeldObject.Get() != held->GetGameObject()) {
        OnGrabChange(held->GetGameObject());
    }
}

void HandController::OnGrabChange(engine::GameObject* newlyHeldObject) {
    if (Grabbable* held = Held()) {
        switch (held->handPoseType) {
            case HandPoseType::AnimatorID:
                EnableHandAnimator();
                break;
            case HandPoseType::HandPose:
                // An item without a pose leaves the present back end running. OnGrabberGrabbed
                // gives such items the closed pose when the grab event arrives.
                if (held->SelectedHandPose) {
                    EnableHandPoser();
                    // The blender has to stop, or it would go on writing the idle finger shape
                    // over the item's pose.
                    if (poseBlender) poseBlender->UpdatePose = false;
                    if (handPoser) handPoser->CurrentPose = held->SelectedHandPose;
                }
                break;
            case HandPoseType::AutoPoseOnce:
                EnableAutoPoser(false);
                break;
            case HandPoseType::AutoPoseContinuous:
                EnableAutoPoser(true);
                break;
            case HandPoseType::None:
                break;
        }
    }
    // Stored for every pose type, None included, so that the change is handled once per item and
    // not again each frame.
    PreviousHeldObject = newlyHeldObject;
}

// Reached from the release event as well as from CheckForGrabChange. The HandPoser case leaves the
// blender alone because the next idle update sets UpdatePose again. Clearing PreviousHeldObject at
// the end marks the drop as done.
void HandController::OnGrabDrop() {
    switch (IdlePoseType) {
        case HandPoserType::HandPoser:
            DisableAutoPoser();
            break;
        case HandPoserType::Animator:
            DisablePoseBlender();
            EnableHandAnimator();
            DisableAutoPoser();
            break;
        case HandPoserType::AutoPoser:
            EnableAutoPoser(true);
            break;
        case HandPoserType::None:
            break;
    }
    PreviousHeldObject.Reset();
}

void HandController::SetHandAnimator() {
    // The reference is replaced even when no child qualifies. It is then empty, and
    // IsAnimatorGrabbable answers false.
    if (!ActiveAndEnabled(HandAnimator.Get())) HandAnimator = FirstActiveInChildren<engine::Animator>(*this);
}

void HandController::UpdateFromInputs() {
    Grabber* g = grabber.Get();
    if (!ActiveAndEnabled(g)) {
        grabber = GetComponentInChildren<Grabber>();
        SubscribeToGrabber();
        // Zeroed so that the last amounts do not linger while the grabber is off. A grabber found
        // just above is first read on the next frame.
        GripAmount = PointAmount = ThumbAmount = 0.0f;
        return;
    }
    InputBridge* bridge = input.Get();
    // The bridge may not have existed when the hand started, so it is looked up again on demand.
    if (!bridge) bridge = (input = InputBridge::Instance()).Get();
    // A grabber with any other hand side keeps the last raw values.
    if (g->HandSide == ControllerHand::Left) {
        _indexIsNear = bridge->LeftTriggerNear;
        _thumbIsNear = bridge->LeftThumbNear;
        _triggerValue = bridge->LeftTrigger;
        _gripValue = bridge->LeftGrip;
    } else if (g->HandSide == ControllerHand::Right) {
        _indexIsNear = bridge->RightTriggerNear;
        _thumbIsNear = bridge->RightThumbNear;
        _triggerValue = bridge->RightTrigger;
        _gripValue = bridge->RightGrip;
    }
    GripAmount = _gripValue;
    ThumbAmount = _thumbIsNear ? 0.0f : 1.0f;
    // A finger resting on the trigger points at most half way (a quarter on SteamVR), less the further it pulls.
    PointAmount = (1.0f - _triggerValue) * (bridge->InputSource == XRInputSource::SteamVR ? 0.25f : 0.5f);
    // With a touch sensor, a lifted finger points fully unless the trigger is fully pulled: a pull
    // of 0.4 gives 0.3 with the finger on it and 1 with it off, while a pull of 1 stays at 0.
    // Without the sensor, only a trigger at exactly 0 counts as a lifted finger.
    if (bridge->SupportsIndexTouch()) {
        if (!_indexIsNear && PointAmount != 0.0f) PointAmount = 1.0f;
    } else if (_triggerValue == 0.0f) {
        PointAmount = 1.0f;
    }
}

void HandController::UpdateAnimimationStates() {
    if (!DoUpdateAnimationStates) return;
    if (IsAnimatorGrabbable() && HandAnimator && !HandAnimator->Enabled()) EnableHandAnimator();
    engine::Animator* animator = HandAnimator.Get();
    if (!ActiveAndEnabled(animator)) return;
    // The eased values move on while an item is held too, so after a release the idle shape
    // continues from the current input and not from the moment of the grab.
    _prevGrip = EaseToward(_prevGrip, GripAmount, HandAnimationSpeed);
    _prevThumb = EaseToward(_prevThumb, ThumbAmount, HandAnimationSpeed);
    _prevPoint = EaseToward(_prevPoint, PointAmount, HandAnimationSpeed);
    animator->SetFloat("Flex", _prevGrip);
    animator->SetLayerWeight(1, _prevThumb);
    animator->SetLayerWeight(2, _prevPoint);
    Grabbable* held = Held();
    if (held) {
        // Clears the eased weights written above. A grab point then sets its own from the
        // unsmoothed amounts: a point amount of 0.5 with IndexBlendMax 0.8 gives layer 2 a weight
        // of 0.4.
        animator->SetLayerWeight(0, 0.0f);
        animator->SetLayerWeight(1, 0.0f);
        animator->SetLayerWeight(2, 0.0f);
        PoseId = static_cast<int>(held->CustomHandPose);
        if (GrabPoint* point = held->ActiveGrabPoint.Get()) {
            animator->SetLayerWeight(0, 1.0f);
            animator->SetFloat("Flex", 1.0f);
            // The blend minimum is added and taken off again: the weight is amount x maximum.
            animator->SetLayerWeight(2, PointAmount * point->IndexBlendMax);
            animator->SetLayerWeight(1, ThumbAmount * point->ThumbBlendMax);
        } else {
            // No grab point: a fist, eased in from the next frame.
            PointAmount = 0.0f;
            GripAmount = 1.0f;
            ThumbAmount = 0.0f;
        }
    }
    // PoseId keeps the last held item's number, so the empty hand has to send 0 explicitly.
    animator->SetInteger("Pose", held ? PoseId : 0);
}

bool HandController::IsAnimatorGrabbable() {
    Grabbable* held = Held();
    return HandAnimator && held && held->handPoseType == HandPoseType::AnimatorID;
}

void HandController::UpdateHandPoser() {
    if (!DoUpdateHandPoser) return;
    if (!ActiveAndEnabled(handPoser.Get())) handPoser = FirstActiveInChildren<HandPoser>(*this);
    Grabbable* held = Held();
    if (!handPoser || !held || held->handPoseType != HandPoseType::HandPose) return;
    if (poseBlender && poseBlender->UpdatePose) poseBlender->UpdatePose = false;
    // Catches a pose that is swapped on the item while it is being held.
    if (handPoser->CurrentPose != held->SelectedHandPose) UpdateCurrentHandPose();
}

bool HandController::IsHandPoserGrabbable() {
    Grabbable* held = Held();
    return handPoser && held && held->handPoseType == HandPoseType::HandPose;
}

void HandController::UpdateHandPoserIdleState() {
    DisableHandAnimator();
    if (!SetupPoseBlender()) return;
    HandPoseBlender* blender = poseBlender.Get();
    blender->UpdatePose = true;
    // On these controllers the finger values are left to UpdateIndexFingerBlending, and the easing
    // below is skipped.
    if (UseIndexFingerTracking && input && input->IsValveIndexController()) {
        UpdateIndexFingerBlending();
        return;
    }
    // SetupPoseBlender returned true, so handPoser is known to be set here.
    const float speed = handPoser->AnimationSpeed;
    blender->ThumbValue = EaseToward(blender->ThumbValue, _thumbIsNear ? 1.0f : 0.0f, speed);
    // A finger resting on the trigger curls a little before it pulls: touched with a pull of 0.05
    // the target is 0.1, untouched it is 0.05.
    const float indexTarget = _triggerValue < 0.1f && _indexIsNear ? 0.1f : _triggerValue;
    blender->IndexValue = EaseToward(blender->IndexValue, indexTarget, speed);
    blender->IndexValue = RemapLinear(blender->IndexValue, 0.0f, 1.0f, 0.0f, maxIndexFingerValue);
    // The grip is passed on as read, without the easing that the thumb and index get.
    blender->GripValue = _gripValue;
}

bool HandController::SetupPoseBlender() {
    if (!ActiveAndEnabled(handPoser.Get())) handPoser = FirstActiveInChildren<HandPoser>(*this);
    HandPoser* poser = handPoser.Get();
    if (!poser) return false;
    if (!ActiveAndEnabled(poseBlender.Get())) poseBlender = FirstActiveInChildren<HandPoseBlender>(*this);
    if (!poseBlender) {
        // Reached only when no active blender exists below the hand. It starts with UpdatePose
        // off, so a caller that only wants to set its poses does not start the posing.
        auto* blender = poser->GetGameObject()->AddComponent<HandPoseBlender>();
        blender->UpdatePose = false;
        blender->Pose1 = GetDefaultOpenPose();
        blender->Pose2 = GetDefaultClosedPose();
        blender->handPoser = poser;  // the blender may not have started yet this frame
        poseBlender = blender;
    }
    return true;
}

std::shared_ptr<HandPose> HandController::GetDefaultOpenPose() { return engine::Resources::Load<HandPose>("Open"); }

std::shared_ptr<HandPose> HandController::GetDefaultClosedPose() { return engine::Resources::Load<HandPose>("Closed"); }

// Only the competing animator is turned off; the caller sets the pose. Without a poser the
// animator stays on.
void HandController::EnableHandPoser() {
    if (handPoser) DisableHandAnimator();
}

void HandController::EnableAutoPoser(bool continuous) {
    if (!autoPoser || !autoPoser->GetGameObject()->ActiveInHierarchy()) {
        AutoPoser* found = nullptr;
        if (HandPoser* poser = handPoser.Get()) found = poser->GetComponent<AutoPoser>();
        if (!found) found = GetComponentInChildren<AutoPoser>();
        autoPoser = found;
    }
    AutoPoser* poser = autoPoser.Get();
    // Leaving before the other back ends are switched off means a hand without an auto poser keeps
    // the one it has.
    if (!poser) return;
    poser->UpdateContinuously = continuous;
    // Must follow the assignment above: a single pose runs by holding UpdateContinuously on for a
    // short time, and clearing the flag afterwards would cut it off.
    if (!continuous) poser->UpdateAutoPoseOnce();
    DisableHandAnimator();
    DisablePoseBlender();
}

void HandController::DisablePoseBlender() {
    if (poseBlender) poseBlender->UpdatePose = false;
}

void HandController::DisableAutoPoser() {
    if (autoPoser) autoPoser->UpdateContinuously = false;
}

bool HandController::IsAutoPoserGrabbable() {
    Grabbable* held = Held();
    return autoPoser && held &&
           (held->handPoseType == HandPoseType::AutoPoseOnce || held->handPoseType == HandPoseType::AutoPoseContinuous);
}

void HandController::EnableHandAnimator() {
    if (engine::Animator* animator = HandAnimator.Get()) {
        if (!animator->Enabled()) animator->SetEnabled(true);
        // Clearing the pose stops the poser from competing with the animator, and makes
        // UpdateCurrentHandPose do nothing until a pose is set again.
        if (handPoser) handPoser->CurrentPose = nullptr;
    }
}

void HandController::DisableHandAnimator() {
    if (engine::Animator* animator = HandAnimator.Get(); animator && animator->Enabled()) animator->SetEnabled(false);
}

void HandController::OnGrabberGrabbed(Grabbable* grabbable) {
    if (!grabbable) return;
    // An item with its own pose passes whatever its type; one without is given the closed pose
    // only if its type is HandPose. The default is stored on the item, so later grabs find it
    // there.
    if (!grabbable->SelectedHandPose) {
        if (grabbable->handPoseType != HandPoseType::HandPose) return;
        grabbable->SelectedHandPose = GetDefaultClosedPose();
    }
    UpdateCurrentHandPose();
}

void HandController::UpdateCurrentHandPose() {
    HandPoser* poser = handPoser.Get();
    Grabbable* held = Held();
    // A poser without a current pose is left alone, because EnableHandAnimator clears it when the
    // animator takes over.
    if (!poser || !poser->CurrentPose || !held) return;
    poser->CurrentPose = held->SelectedHandPose;
    poser->OnPoseChanged();
}

void HandController::OnGrabberReleased(Grabbable* /*grabbable*/) { OnGrabDrop(); }

float HandController::RemapLinear(float input, float inputMin, float inputMax, float resultMin, float resultMax) {
    // No positive float is smaller than denorm_min, so this is true only for equal bounds and
    // guards the division below.
    if (std::fabs(inputMin - inputMax) < std::numeric_limits<float>::denorm_min()) return 1.0f;
    // Input below the range gives resultMin, but input above it is not capped: from 0..1 to
    // 0..0.8, 0.5 gives 0.4 and 1.5 gives 1.2.
    return resultMin + (resultMax - resultMin) * std::max(input - inputMin, 0.0f) / (inputMax - inputMin);
}

}  // namespace Voq
