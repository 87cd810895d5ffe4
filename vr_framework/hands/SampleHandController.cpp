/*
 * Each frame this refreshes the controller device, feeds finger readings into the blender, and
 * then either poses the hand for the held object or lets the blender shape the idle hand.
 * OnStarted must run first, because it finds the components the other methods use. The
 * wasHoldingObject flag carries state between frames: DoHeldItemPose sets it after acting once,
 * and ClearCurrentlyHeldObject resets it for the next hold.
 */
#include "vr_framework/hands/SampleHandController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Animator.h"
#include "engine/routine/Wait.h"
#include "engine/xr/InputDevices.h"
#include "engine/xr/InputFeatureUsage.h"
#include "vr_framework/hands/AutoPoser.h"
#include "vr_framework/hands/HandPoseBlender.h"
#include "vr_framework/hands/HandPoseMarkers.h"
#include "vr_framework/hands/HandPoser.h"
#include "vr_framework/input/InputBridge.h"

namespace Voq {

using engine::InputDeviceCharacteristics;

namespace {
constexpr InputDeviceCharacteristics kHand =
        InputDeviceCharacteristics::Controller | InputDeviceCharacteristics::HeldInHand;
}

void SampleHandController::OnStarted() {
    handAnimator = GetComponentInChildren<engine::Animator>();
    handPoser = GetComponentInChildren<HandPoser>();
    autoPoser = GetComponentInChildren<AutoPoser>();
    poseBlender = GetComponentInChildren<HandPoseBlender>();
    // Without a blender in the children, one is added beside the poser. If there is no poser
    // either, poseBlender stays empty, and UpdateFingerInputs and DoIdlePose do nothing.
    if (!poseBlender && handPoser) {
        auto* blender = handPoser->GetGameObject()->AddComponent<HandPoseBlender>();
        blender->Pose1 = engine::Resources::Load<HandPose>("Open");
        blender->Pose2 = engine::Resources::Load<HandPose>("Closed");
        blender->handPoser = handPoser;
        poseBlender = blender;
    }
    if (poseBlender) poseBlender->UpdatePose = false;
}

void SampleHandController::OnFrame() { DoHandControllerUpdate(); }

void SampleHandController::DoHandControllerUpdate() {
    // The device comes first because the finger readings use it, and the finger values come before
    // DoIdlePose so that the blend follows this frame's input.
    UpdateXRDevices();
    UpdateFingerInputs();
    if (HoldingObject())
        DoHeldItemPose();
    else
        DoIdlePose();
}

void SampleHandController::UpdateXRDevices() {
    controller = ControllerSide == ControllerHandedness::Right ? GetRightController() : GetLeftController();
}

engine::InputDevice SampleHandController::GetLeftController() {
    engine::InputDevices::GetDevicesWithCharacteristics(InputDeviceCharacteristics::Left | kHand, devices);
    return devices.empty() ? engine::InputDevice() : devices.front();
}

engine::InputDevice SampleHandController::GetRightController() {
    engine::InputDevices::GetDevicesWithCharacteristics(InputDeviceCharacteristics::Right | kHand, devices);
    return devices.empty() ? engine::InputDevice() : devices.front();
}

// The analog thumb sensor is tried first, then touches on the two face buttons and the stick, so
// one positive reading is enough.
bool SampleHandController::GetThumbIsNear() {
    float touch = 0.0f;
    bool flag = false;
    if (controller.TryGetFeatureValue(engine::CommonUsages::thumbTouch, touch) && touch > 0.0f) return true;
    if (controller.TryGetFeatureValue(engine::CommonUsages::primaryTouch, flag) && flag) return true;
    if (controller.TryGetFeatureValue(engine::CommonUsages::secondaryTouch, flag) && flag) return true;
    return controller.TryGetFeatureValue(engine::CommonUsages::primary2DAxisTouch, flag) && flag;
}

bool SampleHandController::GetIndexIsNear() {
    float touch = 0.0f;
    return controller.TryGetFeatureValue(engine::CommonUsages::indexTouch, touch) && touch > 0.0f;
}

// The 0 is the fallback for a failed read. The result is clamped to 0..1 and rounded to
// thousandths, so 0.1234 becomes 0.123.
float SampleHandController::ReadClamped(const char* usage) const {
    float value = 0.0f;
    controller.TryGetFeatureValue(engine::InputFeatureUsage<float>{usage}, value);
    return InputBridge::correctValue(engine::Mathf::Clamp01(value));
}

void SampleHandController::UpdateFingerInputs() {
    HandPoseBlender* blender = poseBlender.Get();
    if (!blender) return;
    // Fraction of the remaining gap closed this frame. At speed 15 a 0.02 s frame gives 0.3, so a
    // thumb going from 0 to 1 reaches 0.3, then 0.51. The clamp stops a long frame from
    // overshooting: 0.1 s gives 1.5, cut to 1.
    const float rate =
            engine::Mathf::Clamp01(engine::Time::DeltaTime() * (handPoser ? handPoser->AnimationSpeed : 15.0f));
    const float thumbTarget = GetThumbIsNear() ? 1.0f : 0.0f;
    blender->ThumbValue += (thumbTarget - blender->ThumbValue) * rate;
    float trigger = ReadClamped("Trigger");
    // A finger resting on an unpulled trigger still counts as 0.1, which curls the index finger
    // slightly.
    if (trigger < 0.1f && GetIndexIsNear()) trigger = 0.1f;
    blender->IndexValue += (trigger - blender->IndexValue) * rate;
    // Unlike thumb and index, the grip is taken over without easing.
    blender->GripValue = ReadClamped("Grip");
}

bool SampleHandController::HoldingObject() { return static_cast<bool>(HeldObject); }

void SampleHandController::DoHeldItemPose() {
    if (wasHoldingObject) return;
    PoseableObject* held = HeldObject.Get();
    const auto type = held->poseType;
    if ((type == PoseableObject::PoseType::AutoPoseOnce || type == PoseableObject::PoseType::AutoPoseContinuous) &&
        autoPoser) {
        if (handAnimator) handAnimator->SetEnabled(false);
        autoPoser->SetEnabled(true);
        autoPoser->UpdateContinuously = true;
        if (handPoser) handPoser->CurrentPose = nullptr;
        // A timer left from an earlier hold would otherwise switch off continuous updating too
        // early in this one.
        StopCoroutine(_autoPoseRoutine);
        _autoPoseRoutine = StartCoroutine(StopAutoPoseAfter(held->AutoPoseDuration));
    } else if (type == PoseableObject::PoseType::HandPose) {
        if (handAnimator) handAnimator->SetEnabled(false);
        if (autoPoser) autoPoser->SetEnabled(false);
        if (handPoser) handPoser->CurrentPose = held->EquipHandPose;
    }
    // Set even when no branch matched, so the choice is made once per hold and not on each frame.
    wasHoldingObject = true;
}

engine::Routine SampleHandController::StopAutoPoseAfter(float seconds) {
    co_await engine::Wait::Seconds(seconds);
    DisableContinousAutoPose();
}

void SampleHandController::DisableContinousAutoPose() {
    if (autoPoser) autoPoser->UpdateContinuously = false;
}

void SampleHandController::DoIdlePose() {
    if (poseBlender) poseBlender->DoIdleBlendPose();
}

void SampleHandController::SetCurrentlyHeldObject(engine::GameObject* holdObject) {
    // An empty result counts as holding nothing. wasHoldingObject is not touched, so
    // ClearCurrentlyHeldObject has to come between two holds for the second object to be posed.
    HeldObject = holdObject ? holdObject->GetComponent<PoseableObject>() : nullptr;
}

void SampleHandController::ClearCurrentlyHeldObject() {
    if (HeldObject) {
        HeldObject.Reset();
        ResetToIdleComponents();
    }
    // Cleared even when HeldObject was already empty, so the next hold is posed.
    wasHoldingObject = false;
}

void SampleHandController::ResetToIdleComponents() {
    if (handPoser) {
        handPoser->SetEnabled(true);
        handPoser->CurrentPose = nullptr;
    }
    if (autoPoser) autoPoser->SetEnabled(false);
    if (handAnimator) handAnimator->SetEnabled(false);
}

}  // namespace Voq
