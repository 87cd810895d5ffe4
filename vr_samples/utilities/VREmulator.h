#pragma once

#include <memory>
#include <string>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/content/MathFields.h"
#include "engine/input/InputActionSet.h"

namespace engine {
class InputAction;
class InputActionSet;
class Transform;
}  // namespace engine

namespace Voq {
class Grabber;
class PlayerTeleport;
class SmoothLocomotion;
class VoqPlayerController;
}  // namespace Voq

namespace Voq::Samples {

/// The desktop substitute for a headset: while no headset is worn it feeds keyboard and mouse (the actions of its
/// action set, named by its action fields) into the controller input table, turns the camera and the rig with the
/// mouse, raises and lowers the camera height, parks the two controllers in front of the camera and drives the
/// smooth locomotion when that is switched off. It also lets the mouse move one controller at a time: the
/// switch-hand action picks the left or the right one, the mouse moves it in the view plane and the wheel in depth.
///
/// Nothing runs until an edition activates it (SetDesktopActive(true): the desktop window does, with no headset);
/// then, each frame after the input table is read (execution order kExecutionOrder), the head, player and input
/// steps run in that order, and before rendering the controllers are parked. `EditorOnly` keeps it off outside
/// the scene editor, which this build does not have: the generated rig turns it off.
class VREmulator : public engine::MonoBehaviour {
public:
    /// After the input bridge (-1000) and before the grabbers read the table.
    static constexpr int kExecutionOrder = -900;

    bool EmulatorEnabled = true;
    bool EditorOnly = true;        ///< act only inside the scene editor
    bool RequireGameFocus = true;  ///< act only while the application has focus (editor only)
    std::shared_ptr<engine::InputActionSet> EmulatorActionSet;  ///< the bindings; the action fields name its actions
    bool ForceStraightTeleportRotation = true;
    bool AllowUpDownControls = true;
    std::string PlayerUpAction, PlayerDownAction;  ///< raise / lower the camera height
    float MinPlayerHeight = 0.2f;                  ///< metres
    float MaxPlayerHeight = 5.0f;                  ///< metres
    std::string LockCameraAction;                  ///< mouse look while held
    std::string CameraLookAction;                  ///< look delta; the mouse's movement when unset
    float CameraLookSensitivityX = 0.1f;           ///< degrees per pixel
    float CameraLookSensitivityY = 0.1f;           ///< degrees per pixel
    float MinimumCameraY = -90.0f;                 ///< pitch limits, degrees
    float MaximumCameraY = 90.0f;
    std::string LeftGripAction, LeftTriggerAction, LeftThumbNearAction, LeftPrimaryButtonAction,
            LeftSecondaryButtonAction;
    std::string RightGripAction, RightTriggerAction, RightThumbNearAction, RightPrimaryButtonAction,
            RightSecondaryButtonAction;
    std::string LeftThumbstickAxisAction, RightThumbstickAxisAction;
    std::string SwitchHandAction;          ///< picks which controller the mouse moves
    std::string ControllerPositionAction;  ///< the mouse position (pixels) that places the picked controller
    std::string ControllerDepthAction;     ///< the wheel: moves the picked controller nearer or further
    float ControllerDepthPerScroll = 0.05f;  ///< metres per wheel notch
    float MinControllerDepth = 0.15f;        ///< metres in front of the camera
    float MaxControllerDepth = 1.5f;

    /// Local positions of the parked controllers in the tracking space.
    engine::Vector3 LeftControllerPosition{-0.2f, -0.2f, 0.5f};
    engine::Vector3 RightControllerPosition{0.2f, -0.2f, 0.5f};

    /// Switches the emulators of the process on or off (the desktop window's headset mode turns them on).
    static void SetDesktopActive(bool active);
    static bool DesktopActive();

    /// True when the mouse moves the left controller, false for the right.
    bool MouseMovesLeft() const { return _mouseMovesLeft; }
    /// The camera's pitch from mouse look, degrees.
    float MouseRotationY() const { return mouseRotationY; }
    bool HMDIsActive() const { return _hmdIsActive; }

    virtual bool HasRequiredFocus();
    virtual void UpdateControllerPositions();
    virtual void ResetHands();
    virtual void ResetAll();

    void OnFirstActivate();
    void CheckHeadControls();
    void UpdateInputs();
    void CheckPlayerControls();
    /// With no headset and the emulator enabled: park the controllers.
    void BeforeRender();

    void OnPhysicsStep() override {}
    void OnFrame() override;
    void OnBeforeRender() override;
    void OnApplicationQuit() override { isQuitting = true; }
    void OnApplicationFocus(bool focused) override { _hasFocus = focused; }

    ENGINE_FIELDS(VREmulator, EmulatorEnabled, EditorOnly, RequireGameFocus, EmulatorActionSet,
                  ForceStraightTeleportRotation, AllowUpDownControls, PlayerUpAction, PlayerDownAction,
                  MinPlayerHeight, MaxPlayerHeight, LockCameraAction, CameraLookAction, CameraLookSensitivityX,
                  CameraLookSensitivityY, MinimumCameraY, MaximumCameraY, LeftGripAction, LeftTriggerAction,
                  LeftThumbNearAction, LeftPrimaryButtonAction, LeftSecondaryButtonAction, RightGripAction,
                  RightTriggerAction, RightThumbNearAction, RightPrimaryButtonAction, RightSecondaryButtonAction,
                  LeftThumbstickAxisAction, RightThumbstickAxisAction, SwitchHandAction, ControllerPositionAction,
                  ControllerDepthAction, ControllerDepthPerScroll, MinControllerDepth, MaxControllerDepth,
                  LeftControllerPosition, RightControllerPosition)

protected:
    float mouseRotationX = 0.0f;
    float mouseRotationY = 0.0f;
    engine::Ref<engine::Transform> mainCameraTransform;
    engine::Ref<engine::Transform> leftControllerTranform;
    engine::Ref<engine::Transform> rightControllerTranform;
    engine::Ref<VoqPlayerController> player;
    engine::Ref<SmoothLocomotion> smoothLocomotion;
    engine::Ref<PlayerTeleport> playerTeleport;
    bool didFirstActivate = false;
    engine::Ref<Grabber> grabberLeft;
    engine::Ref<Grabber> grabberRight;
    float _originalPlayerYOffset = 1.65f;
    bool priorStraightSetting = false;
    float prevLeftTriggerVal = 0.0f, prevLeftGripVal = 0.0f, prevRightTriggerVal = 0.0f, prevRightGripVal = 0.0f;
    bool isQuitting = false;

private:
    bool Acting();
    void FindReferences();
    void checkGrabbers();
    void MoveMouseController();
    engine::InputAction* Action(const std::string& name);
    float Value(const std::string& name, bool& set);

    bool _hmdIsActive = false;
    bool _hasFocus = true;
    bool _mouseMovesLeft = false;
    bool _actionsEnabled = false;
    bool _referencesFound = false;
    bool _hasLastMouse = false;
    engine::Vector2 _lastMouse;
    float _depth = 0.5f;  // metres from the camera to the mouse's controller
};

}  // namespace Voq::Samples
