#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/ConcurrentEvent.h"
#include "engine/input/InputAction.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/xr/InputDevice.h"
#include "engine/xr/InputDeviceCharacteristics.h"
#include "vr_framework/input/InputEnums.h"

namespace Voq {

/// The one reader of the headset and the two hand controllers. Once a frame it copies every grip, trigger, button
/// and stick into the flat table below, with press and release edges; the rest of the framework reads the table.
/// Without an XR device every value stays zero or false (the phone's case), so nothing grabs.
///
/// A lazily made singleton: Instance() registers the first bridge of the scene, or makes an object "InputBridge".
/// It runs before other components each frame (execution order kExecutionOrder), so the table is fresh for them.
class InputBridge : public engine::MonoBehaviour {
public:
    static constexpr int kExecutionOrder = -1000;
    /// No arguments.
    using InputsUpdatedAction = std::function<void()>;
    /// No arguments.
    using ControllerFoundAction = std::function<void()>;

    InputBridge();
    ~InputBridge() override;

    // Settings.
    XRInputSource InputSource = XRInputSource::XRInput;  ///< which reader fills the table
    /// Actions enabled and disabled with the bridge (optional).
    std::vector<std::shared_ptr<engine::InputAction>> actionSet;
    engine::TrackingOriginModeFlags TrackingOrigin = engine::TrackingOriginModeFlags::Floor;
    float ThumbstickDeadzoneX = 0.001f;  ///< XR reader only
    float ThumbstickDeadzoneY = 0.001f;
    float downThreshold = 0.2f;  ///< analog press threshold
    bool SteamVRSupport = false;

    // The per-frame table.
    float LeftGrip = 0, RightGrip = 0;
    bool LeftGripDown = false, RightGripDown = false;
    float LeftTrigger = 0, RightTrigger = 0;
    bool LeftTriggerDown = false, RightTriggerDown = false, LeftTriggerUp = false, RightTriggerUp = false;
    bool LeftTriggerNear = false, RightTriggerNear = false;
    bool LeftThumbNear = false, RightThumbNear = false;
    bool LeftThumbstick = false, RightThumbstick = false;
    bool LeftThumbstickDown = false, LeftThumbstickUp = false, RightThumbstickDown = false, RightThumbstickUp = false;
    bool AButton = false, BButton = false, XButton = false, YButton = false;
    bool AButtonDown = false, AButtonUp = false, BButtonDown = false, BButtonUp = false;
    bool XButtonDown = false, XButtonUp = false, YButtonDown = false, YButtonUp = false;
    bool StartButton = false, StartButtonDown = false;
    bool BackButton = false, BackButtonDown = false;
    engine::Vector2 LeftThumbstickAxis, RightThumbstickAxis, LeftTouchPadAxis, RightTouchPadAxis;

    // Hardware state.
    bool HMDActive = false;  ///< headset present and worn
    SDKProvider LoadedSDK() const { return _loadedSDK; }
    bool IsOculusDevice() const { return _isOculusDevice; }
    bool IsOculusQuest() const { return _isOculusQuest; }
    bool IsHTCDevice() const { return _isHTCDevice; }
    bool IsPicoDevice() const { return _isPicoDevice; }
    bool IsValveIndexController() const { return _isValveIndexController; }
    bool SupportsBothTouchPadAndJoystick() const { return _isValveIndexController; }
    bool SupportsIndexTouch() const { return _supportsIndexTouch; }
    bool SupportsThumbTouch() const { return _supportsThumbTouch; }
    ControllerType ConnectedControllerType = ControllerType::None;

    /// The registered bridge; else the first in the loaded scenes; else a new object "InputBridge" with one.
    static InputBridge* Instance();
    /// The registered bridge, or null; never creates one.
    static InputBridge* ExistingInstance() { return _instance.Get(); }
    /// Raised after every table update. Subscribing is safe from any thread; raised on the main thread.
    static engine::ConcurrentEvent<>& OnInputsUpdated();
    /// Raised when hardware detection finds a controller name.
    static engine::ConcurrentEvent<>& OnControllerFound();

    /// The analog bindings answer value > downThreshold; the others their table flag; None false.
    bool GetControllerBindingValue(ControllerBinding binding) const;
    /// The same for the buttons of one hand (Button1 is A or X, Button2 B or Y).
    bool GetGrabbedControllerBinding(GrabbedControllerBinding binding, ControllerHand hand) const;
    /// The named axis; None gives zero.
    engine::Vector2 GetInputAxisValue(InputAxis axis) const;
    /// One haptic impulse (channel 0) on each controller of that hand that supports them; frequency is unused.
    void VibrateController(float frequency, float amplitude, float duration, ControllerHand hand);

    /// Device handles, looked up afresh at each call (invalid when missing).
    engine::InputDevice GetHMD() const;
    engine::InputDevice GetLeftController() const;
    engine::InputDevice GetRightController() const;
    std::string GetHMDName() const;
    engine::Vector3 GetHMDLocalPosition() const;
    engine::Quaternion GetHMDLocalRotation() const;
    /// That controller's pose in tracking space; None gives zero and identity.
    engine::Vector3 GetControllerLocalPosition(ControllerHand hand) const;
    engine::Quaternion GetControllerLocalRotation(ControllerHand hand) const;
    /// The left controller's velocity for Left, the right one's for any other hand.
    engine::Vector3 GetControllerVelocity(ControllerHand hand) const;
    engine::Vector3 GetControllerAngularVelocity(ControllerHand hand) const;

    /// Each component strictly below its dead zone becomes 0.
    static engine::Vector2 ApplyDeadZones(engine::Vector2 pos, float deadZoneX, float deadZoneY);
    /// Rounded to three decimals, halves to even.
    static float correctValue(float value);
    float DownThreshold() const { return downThreshold; }

    // Replaceable steps, in slot order.
    virtual void UpdateInputs();
    virtual void UpdateSteamInput() {}
    virtual void UpdateXRInput();
    virtual void UpdateActionInput();
    virtual void CreateInputActions();
    virtual void EnableActions();
    virtual void DisableActions();
    virtual void UpdateOVRInput() {}
    virtual void UpdatePicoInput() {}
    virtual void UpdateDeviceActive();
    virtual bool GetSupportsIndexTouch() { return true; }
    virtual SDKProvider GetLoadedSDK();
    virtual bool GetSupportsThumbTouch() { return true; }
    virtual bool GetIsOculusDevice();
    virtual bool GetIsOculusQuest();
    virtual bool GetIsHTCDevice();
    virtual bool GetIsPicoDevice();
    virtual ControllerType GetControllerType();
    virtual std::string GetControllerName();
    virtual bool GetIsValveIndexController();
    /// Asks for the tracking origin one frame later, unless a request already succeeded.
    virtual void SetTrackingOriginMode(engine::TrackingOriginModeFlags mode);

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void OnDestroyed() override;

    ENGINE_FIELDS(InputBridge, InputSource, TrackingOrigin, ThumbstickDeadzoneX, ThumbstickDeadzoneY, downThreshold,
                  SteamVRSupport)

private:
    void setDeviceProperties();
    void OnDeviceChanged();
    void UpdateGripTrigger(float value, float& field, bool& down, bool* up);
    engine::InputAction* Action(int index) const;

    SDKProvider _loadedSDK = SDKProvider::Unknown;
    bool _isOculusDevice = false, _isOculusQuest = false, _isHTCDevice = false, _isPicoDevice = false;
    bool _isValveIndexController = false, _supportsIndexTouch = true, _supportsThumbTouch = true;
    bool _registered = false;
    bool _firstFrameDone = false;
    bool setTrackingOrigin = false;
    engine::InputDevice _left, _right;
    std::vector<std::unique_ptr<engine::InputAction>> _actions;  // the 22 actions of the action reader
    engine::SubscriptionId _connectedSub = 0, _disconnectedSub = 0;
    inline static engine::Ref<InputBridge> _instance;
    inline static std::vector<engine::InputDevice> _devices;  // scratch list shared by all calls
};

}  // namespace Voq
