/*
 * Translates desktop actions into the state the rest of the rig reads. OnFrame finds the rig once,
 * then handles the head, the player, the input table and the mouse-held controller. The mouse step
 * only stores a new local position; UpdateControllerPositions puts it on the hand transform before
 * rendering. The head step compares the cursor with the previous position, which the mouse step
 * overwrites, so it has to come first. Acting gates both engine callbacks and refreshes the
 * headset flag that the input step tests.
 */
#include "vr_samples/utilities/VREmulator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionSet.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "vr_framework/grab/Grabber.h"
#include "vr_framework/input/InputBridge.h"
#include "vr_framework/locomotion/PlayerTeleport.h"
#include "vr_framework/locomotion/SmoothLocomotion.h"
#include "vr_framework/locomotion/VoqPlayerController.h"
#include "engine/physics/Rigidbody.h"

namespace Voq::Samples {

namespace {
bool gDesktopActive = false;
}  // namespace

void VREmulator::SetDesktopActive(bool active) { gDesktopActive = active; }
bool VREmulator::DesktopActive() { return gDesktopActive; }

// Groups as (EditorOnly && RequireGameFocus) ? _hasFocus : true, so focus is ignored when either
// flag is off.
bool VREmulator::HasRequiredFocus() { return EditorOnly && RequireGameFocus ? _hasFocus : true; }

bool VREmulator::Acting() {
    // Refreshes the headset flag before testing it, so UpdateInputs and HMDIsActive see this
    // frame's value. Without a bridge, no headset is assumed.
    InputBridge* bridge = InputBridge::ExistingInstance();
    _hmdIsActive = bridge && bridge->HMDActive;
    return gDesktopActive && EmulatorEnabled && !EditorOnly && !_hmdIsActive && HasRequiredFocus();
}

engine::InputAction* VREmulator::Action(const std::string& name) {
    if (name.empty() || !EmulatorActionSet) return nullptr;
    if (!_actionsEnabled) {
        EmulatorActionSet->Enable();
        _actionsEnabled = true;
    }
    // The pointer is borrowed: callers use it within the same call and do not store it.
    return EmulatorActionSet->Find(name).get();
}

// Reports through set whether the action exists, so UpdateInputs can leave a table entry alone for
// an unassigned action and still write a real 0.
float VREmulator::Value(const std::string& name, bool& set) {
    engine::InputAction* action = Action(name);
    set = action != nullptr;
    return action ? action->ReadValue<float>() : 0.0f;
}

void VREmulator::FindReferences() {
    if (_referencesFound) return;
    // Marked before the search, so a rig without a player controller is not searched again every
    // frame.
    _referencesFound = true;
    player = GetGameObject()->GetComponentInParent<VoqPlayerController>();
    if (!player) return;
    smoothLocomotion = player->GetGameObject()->GetComponent<SmoothLocomotion>();
    playerTeleport = player->GetGameObject()->GetComponent<PlayerTeleport>();
    mainCameraTransform = player->CenterEyeAnchor;
    // The height and the arrow setting are saved before CheckPlayerControls first changes them, so
    // ResetAll can restore them.
    _originalPlayerYOffset = player->ElevateCameraHeight;
    if (playerTeleport) priorStraightSetting = playerTeleport->ForceStraightArrow;
}

void VREmulator::checkGrabbers() {
    auto pick = [](ControllerHand side, engine::Ref<Grabber>& slot) {
        // A hand that is still active is kept, so the scene-wide search runs only for an empty
        // slot or a switched-off hand. If several grabbers match, the last one found wins.
        if (slot && slot->GetGameObject()->ActiveInHierarchy()) return;
        for (Grabber* grabber : engine::Object::FindObjectsOfType<Grabber>())
            if (grabber->HandSide == side && grabber->GetGameObject()->ActiveInHierarchy()) slot = grabber;
    };
    pick(ControllerHand::Left, grabberLeft);
    pick(ControllerHand::Right, grabberRight);
    // The parked controllers are the hands' own transforms, which follow the controllers when a headset is worn.
    if (!leftControllerTranform && grabberLeft) leftControllerTranform = grabberLeft->GetTransform();
    if (!rightControllerTranform && grabberRight) rightControllerTranform = grabberRight->GetTransform();
}

void VREmulator::OnFirstActivate() {
    UpdateControllerPositions();
    didFirstActivate = true;
}

void VREmulator::UpdateControllerPositions() {
    if (leftControllerTranform) {
        leftControllerTranform->SetLocalPosition(LeftControllerPosition);
        leftControllerTranform->SetLocalEulerAngles(engine::Vector3::Zero());
    }
    if (rightControllerTranform) {
        rightControllerTranform->SetLocalPosition(RightControllerPosition);
        rightControllerTranform->SetLocalEulerAngles(engine::Vector3::Zero());
    }
}

void VREmulator::ResetHands() {
    for (engine::Transform* t : {leftControllerTranform.Get(), rightControllerTranform.Get()}) {
        if (!t) continue;
        t->SetLocalPosition(engine::Vector3::Zero());
        t->SetLocalEulerAngles(engine::Vector3::Zero());
    }
}

void VREmulator::ResetAll() {
    ResetHands();
    if (mainCameraTransform) mainCameraTransform->SetLocalEulerAngles(engine::Vector3::Zero());
    if (player) player->ElevateCameraHeight = _originalPlayerYOffset;
    if (ForceStraightTeleportRotation && playerTeleport) playerTeleport->ForceStraightArrow = priorStraightSetting;
    // Makes the next acting frame park the controllers again through OnFirstActivate.
    didFirstActivate = false;
}

void VREmulator::CheckHeadControls() {
    engine::InputAction* lock = Action(LockCameraAction);
    if (!lock) return;
    const engine::Vector2 mouse = engine::Input::MousePosition();
    // Without an earlier sample the movement is zero, which avoids a jump by the cursor's full
    // screen position on the first frame.
    const engine::Vector2 mouseDelta = _hasLastMouse ? mouse - _lastMouse : engine::Vector2();
    if (lock->ReadValue<float>() != 1.0f) return;  // the cursor stays free (this build does not lock it)
    engine::Vector2 delta = mouseDelta;
    if (engine::InputAction* look = Action(CameraLookAction)) delta = look->ReadValue<engine::Vector2>();
    // Pitch is accumulated and clamped in a member because angles read back from a transform can
    // be wrapped, with -10 returning as 350. At a sensitivity of 0.1, a delta of 50 adds 5
    // degrees.
    mouseRotationY = engine::Mathf::Clamp(mouseRotationY + delta.y * CameraLookSensitivityY, MinimumCameraY,
                                          MaximumCameraY);
    if (mainCameraTransform) {
        const engine::Vector3 current = mainCameraTransform->LocalEulerAngles();
        mainCameraTransform->SetLocalEulerAngles(engine::Vector3(-mouseRotationY, current.y, 0.0f));
    }
    mouseRotationX += delta.x * CameraLookSensitivityX;
    // Yaw turns the whole player while pitch tilts the camera alone, so the body keeps facing
    // where the view is heading.
    if (player) player->GetTransform()->Rotate(engine::Vector3::Up(), delta.x * CameraLookSensitivityX);
}

void VREmulator::UpdateInputs() {
    InputBridge* bridge = InputBridge::ExistingInstance();
    // The method is public and can be called outside OnFrame, so it repeats most of Acting's
    // tests, with the headset flag as last refreshed.
    if (!bridge || !EmulatorEnabled || _hmdIsActive || !HasRequiredFocus()) return;
    checkGrabbers();
    const float threshold = bridge->DownThreshold();
    bool set = false;
    // Turns an analog value into one-frame edges. With a threshold of 0.75, a move from 0.5 to 0.8
    // sets down, and a following frame at 0.8 clears it because previous is then 0.8. For that
    // reason previous is stored last, after both comparisons.
    auto trigger = [&](const std::string& name, float& value, bool& down, bool* up, float& previous) {
        const float v = Value(name, set);
        if (!set) return;
        value = v;
        down = previous < threshold && threshold <= v;
        if (up) *up = previous > threshold && threshold > v;
        previous = v;
    };
    trigger(LeftTriggerAction, bridge->LeftTrigger, bridge->LeftTriggerDown, &bridge->LeftTriggerUp,
            prevLeftTriggerVal);
    trigger(RightTriggerAction, bridge->RightTrigger, bridge->RightTriggerDown, &bridge->RightTriggerUp,
            prevRightTriggerVal);
    trigger(LeftGripAction, bridge->LeftGrip, bridge->LeftGripDown, nullptr, prevLeftGripVal);
    trigger(RightGripAction, bridge->RightGrip, bridge->RightGripDown, nullptr, prevRightGripVal);
    auto button = [&](const std::string& name, bool& field) {
        const float v = Value(name, set);
        // Only a full value of 1 counts as held; 0.9 reads as released.
        if (set) field = v == 1.0f;
    };
    button(LeftThumbNearAction, bridge->LeftThumbNear);
    button(RightThumbNearAction, bridge->RightThumbNear);
    button(LeftPrimaryButtonAction, bridge->XButton);
    button(LeftSecondaryButtonAction, bridge->YButton);
    button(RightPrimaryButtonAction, bridge->AButton);
    button(RightSecondaryButtonAction, bridge->BButton);
    if (engine::InputAction* stick = Action(LeftThumbstickAxisAction))
        bridge->LeftThumbstickAxis = stick->ReadValue<engine::Vector2>();
    if (engine::InputAction* stick = Action(RightThumbstickAxisAction))
        bridge->RightThumbstickAxis = stick->ReadValue<engine::Vector2>();
}

void VREmulator::CheckPlayerControls() {
    if (EditorOnly) return;  // no scene editor in this build
    if (AllowUpDownControls && player) {
        bool set = false;
        float height = player->ElevateCameraHeight;
        if (Value(PlayerUpAction, set) == 1.0f)
            height += engine::Time::DeltaTime();
        else if (Value(PlayerDownAction, set) == 1.0f)
            height -= engine::Time::DeltaTime();
        // Height changes by one metre per second, and up wins when both actions are held. The
        // clamp runs even with neither held, so a height outside the limits is pulled inside.
        player->ElevateCameraHeight = engine::Mathf::Clamp(height, MinPlayerHeight, MaxPlayerHeight);
    }
    if (ForceStraightTeleportRotation && playerTeleport) playerTeleport->ForceStraightArrow = true;
    // A disabled component gets no frame updates of its own, so its steps are run here, references
    // and inputs before movement. An enabled one is left alone, or it would move twice per frame.
    if (smoothLocomotion && !smoothLocomotion->Enabled()) {
        smoothLocomotion->CheckControllerReferences();
        smoothLocomotion->UpdateInputs();
        if (smoothLocomotion->GetGameObject()->GetComponent<engine::Rigidbody>())
            smoothLocomotion->MoveRigidCharacter();
        else
            smoothLocomotion->MoveCharacter();
    }
}

void VREmulator::MoveMouseController() {
    const engine::Vector2 mouse = engine::Input::MousePosition();
    const bool moved = _hasLastMouse && (mouse - _lastMouse).SqrMagnitude() > 0.0f;
    // Stored before the early returns below, so the next frame's delta spans one frame even while
    // the mouse is looking around.
    _lastMouse = mouse;
    _hasLastMouse = true;
    if (engine::InputAction* swap = Action(SwitchHandAction); swap && swap->WasPerformedThisFrame())
        _mouseMovesLeft = !_mouseMovesLeft;
    engine::InputAction* lock = Action(LockCameraAction);
    if (lock && lock->ReadValue<float>() == 1.0f) return;  // the mouse looks around instead
    engine::InputAction* positionAction = Action(ControllerPositionAction);
    engine::InputAction* depthAction = Action(ControllerDepthAction);
    const float scroll = depthAction ? depthAction->ReadValue<engine::Vector2>().y : 0.0f;
    // With a still mouse and no scroll the stored position is kept, so the controller travels with
    // the rig instead of being aimed at the cursor again.
    if (!positionAction || (!moved && scroll == 0.0f) || !player || !player->TrackingSpace || !mainCameraTransform)
        return;
    auto* camera = mainCameraTransform->GetGameObject()->GetComponent<engine::Camera>();
    if (!camera) return;
    // With the defaults, a scroll of 2 adds 0.1 m and takes the depth from 0.5 to 0.6.
    _depth = engine::Mathf::Clamp(_depth + scroll * ControllerDepthPerScroll, MinControllerDepth, MaxControllerDepth);
    const engine::Vector2 at = positionAction->ReadValue<engine::Vector2>();
    const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(at.x, at.y, 0.0f));
    // The cosine of the angle between ray and view axis. Dividing by it turns depth into length
    // along the ray: at 60 degrees it is 0.5, so a depth of 0.5 m needs 1 m of ray. Values near
    // zero or below would put the point extremely far away or behind the camera, so they are
    // dropped.
    const float along = engine::Vector3::Dot(ray.direction, mainCameraTransform->Forward());
    if (along <= 0.01f) return;
    // From the eye, not the ray's start on the near plane: the depth is the distance in front of the camera.
    const engine::Vector3 point = mainCameraTransform->Position() + ray.direction * (_depth / along);
    (_mouseMovesLeft ? LeftControllerPosition : RightControllerPosition) =
            player->TrackingSpace->InverseTransformPoint(point);
}

void VREmulator::OnFrame() {
    if (!Acting()) return;
    FindReferences();
    checkGrabbers();
    if (!didFirstActivate) OnFirstActivate();
    CheckHeadControls();
    CheckPlayerControls();
    UpdateInputs();
    MoveMouseController();
}

void VREmulator::BeforeRender() {
    InputBridge* bridge = InputBridge::ExistingInstance();
    // Read again because this method is public and can run without Acting; with a headset active
    // the hand transforms are left to their tracked poses.
    _hmdIsActive = bridge && bridge->HMDActive;
    if (!_hmdIsActive && EmulatorEnabled) UpdateControllerPositions();
}

void VREmulator::OnBeforeRender() {
    if (Acting()) BeforeRender();
}

}  // namespace Voq::Samples
