/*
 * Collects headset and controller state once per frame into public fields that other code reads
 * directly, through binding enums, or after OnInputsUpdated fires. One registered instance does
 * the work: OnCreated or Instance registers it, OnEnabled hooks device events and builds the input
 * actions, and OnFrame refreshes the fields from the source chosen by InputSource. Press and
 * release flags come from comparing a new reading with the field's previous value, so each source
 * must update a field once per frame. Device changes rerun the hardware detection, which announces
 * a named controller through OnControllerFound.
 */
#include "vr_framework/input/InputBridge.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/math/Mathf.h"
#include "engine/routine/Wait.h"
#include "engine/xr/InputDevices.h"
#include "engine/xr/XRSettings.h"

namespace Voq {

using engine::InputDevice;
using engine::InputDeviceCharacteristics;
using engine::Vector2;
using engine::Vector3;
namespace Usages = engine::CommonUsages;

namespace {

constexpr InputDeviceCharacteristics kHand =
        InputDeviceCharacteristics::Controller | InputDeviceCharacteristics::HeldInHand;

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
// Searching backwards from position 0 can only match at the start, so this is a prefix test that
// does not scan the rest of the string.
bool StartsWith(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }
bool EndsWith(const std::string& s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// This and the two readers below ignore the success flag and start from a neutral value, which
// serves as the fallback when the device lacks the feature.
float ReadFloat(const InputDevice& device, engine::InputFeatureUsage<float> usage) {
    float v = 0.0f;
    device.TryGetFeatureValue(usage, v);
    return v;
}
bool ReadBool(const InputDevice& device, engine::InputFeatureUsage<bool> usage) {
    bool v = false;
    device.TryGetFeatureValue(usage, v);
    return v;
}
Vector2 ReadAxis(const InputDevice& device, engine::InputFeatureUsage<Vector2> usage) {
    Vector2 v;
    device.TryGetFeatureValue(usage, v);
    return v;
}

// Held state with its press and release edges against the previous frame.
void Button(bool now, bool& held, bool& down, bool* up) {
    // Both edges must be worked out before held is overwritten. For a press lasting two frames,
    // down is true on the first and false on the second, and up is true on the frame after. A null
    // up is for buttons that keep no release flag.
    down = now && !held;
    if (up) *up = !now && held;
    held = now;
}

// The 22 actions of the action reader, in creation order.
enum ActionIndex {
    // The values index both kActionDefs and _actions, so a new entry needs its table row at the
    // same position. kActionCount must stay last, as it gives the size.
    kLeftGrip,
    kLeftTrigger,
    kLeftTriggerNear,
    kRightGrip,
    kRightTrigger,
    kRightTriggerNear,
    kLeftThumbstick,
    kLeftThumbstickDown,
    kLeftThumbNear,
    kLeftTouchpad,
    kLeftTouchpadDown,
    kRightThumbstick,
    kRightThumbstickDown,
    kRightThumbNear,
    kRightTouchpad,
    kRightTouchpadDown,
    kAButton,
    kBButton,
    kXButton,
    kYButton,
    kStartButton,
    kBackButton,
    kActionCount
};

// One row of the action table. The value flag selects a Value action; otherwise a Button action is
// made.
struct ActionDef {
    const char* name;
    const char* path;
    bool value;
};
// Position is the only link between a row and its ActionIndex. A swapped row would compile and
// silently feed one control's input to another.
constexpr ActionDef kActionDefs[kActionCount] = {
        {"leftGrip", "<XRController>{LeftHand}/grip", true},
        {"leftTrigger", "<XRController>{LeftHand}/trigger", true},
        {"leftTriggerNear", "<XRController>{LeftHand}/indexTouch", true},
        {"rightGrip", "<XRController>{RightHand}/grip", true},
        {"rightTrigger", "<XRController>{RightHand}/trigger", true},
        {"rightTriggerNear", "<XRController>{RightHand}/indexTouch", true},
        {"leftThumbstick", "<XRController>{LeftHand}/primary2DAxis", true},
        {"leftThumbstickDown", "<XRController>{LeftHand}/primary2DAxisClick", false},
        {"leftThumbNear", "<XRController>{LeftHand}/thumbTouch", true},
        {"leftTouchpad", "<XRController>{LeftHand}/secondary2DAxis", true},
        {"leftTouchpadDown", "<XRController>{LeftHand}/secondary2DAxisClick", false},
        {"rightThumbstick", "<XRController>{RightHand}/primary2DAxis", true},
        {"rightThumbstickDown", "<XRController>{RightHand}/primary2DAxisClick", false},
        {"rightThumbNear", "<XRController>{RightHand}/thumbTouch", true},
        {"rightTouchpad", "<XRController>{RightHand}/secondary2DAxis", true},
        {"rightTouchpadDown", "<XRController>{RightHand}/secondary2DAxisClick", false},
        {"aButton", "<XRController>{RightHand}/primaryButton", false},
        {"bButton", "<XRController>{RightHand}/secondaryButton", false},
        {"xButton", "<XRController>{LeftHand}/primaryButton", false},
        {"yButton", "<XRController>{LeftHand}/secondaryButton", false},
        {"startButton", "<XRController>{RightHand}/menu", false},
        {"backButton", "<XRController>{LeftHand}/menu", false},
};

}  // namespace

InputBridge::InputBridge() = default;
InputBridge::~InputBridge() = default;

// Tries the registered bridge, then one found among the existing objects, then creates one, so
// callers need no set-up of their own.
InputBridge* InputBridge::Instance() {
    if (InputBridge* bridge = _instance.Get()) return bridge;
    if (auto* found = engine::Object::FindObjectOfType<InputBridge>()) {
        _instance = found;
        // OnEnabled and OnFrame do nothing without this flag. If OnCreated runs later, it finds
        // itself in _instance and carries on as normal.
        found->_registered = true;
        return found;
    }
    auto* object = engine::GameObject::Create("InputBridge");
    auto* bridge = object->AddComponent<InputBridge>();
    if (!_instance) {
        // The object is inactive or made inside a construction scope: register it now all the same.
        _instance = bridge;
        bridge->_registered = true;
    }
    return _instance.Get();
}

// The function-local static is built on first use, so listeners can subscribe before a bridge
// exists. OnControllerFound works the same way.
engine::ConcurrentEvent<>& InputBridge::OnInputsUpdated() {
    static engine::ConcurrentEvent<> event;
    return event;
}

engine::ConcurrentEvent<>& InputBridge::OnControllerFound() {
    static engine::ConcurrentEvent<> event;
    return event;
}

void InputBridge::OnCreated() {
    // A second bridge removes only its own component. It never becomes registered, so its
    // OnEnabled and OnFrame return at once.
    if (InputBridge* other = _instance.Get(); other && other != this) {
        engine::Object::Destroy(this);
        return;
    }
    _instance = this;
    _registered = true;
    // Has to follow the registration, because setDeviceProperties raises OnControllerFound only
    // through a registered instance.
    setDeviceProperties();
}

void InputBridge::OnEnabled() {
    if (!_registered) return;
    // The callbacks capture this, so OnDisabled must remove them by the ids stored here.
    _connectedSub = engine::InputDevices::OnDeviceConnected().Subscribe([this](InputDevice) { OnDeviceChanged(); });
    _disconnectedSub =
            engine::InputDevices::OnDeviceDisconnected().Subscribe([this](InputDevice) { OnDeviceChanged(); });
    CreateInputActions();
    EnableActions();
}

void InputBridge::OnDisabled() {
    if (_connectedSub) engine::InputDevices::OnDeviceConnected().Unsubscribe(_connectedSub);
    if (_disconnectedSub) engine::InputDevices::OnDeviceDisconnected().Unsubscribe(_disconnectedSub);
    // Zero marks no subscription, which keeps a repeated disable from unsubscribing twice.
    _connectedSub = _disconnectedSub = 0;
    DisableActions();
}

void InputBridge::OnDestroyed() {
    // Only the registered bridge clears the pointer; a duplicate being destroyed must leave the
    // real one in place.
    if (_instance.Get() == this) _instance.Reset();
    _actions.clear();
}

// A newly connected device can change every detected property. The tracking origin is asked for
// again too, which has no effect once a request has succeeded.
void InputBridge::OnDeviceChanged() {
    setDeviceProperties();
    SetTrackingOriginMode(TrackingOrigin);
}

void InputBridge::OnFrame() {
    if (!_registered) return;
    // The first request for the tracking origin waits until frames are running; later requests
    // come from device changes.
    if (!_firstFrameDone) {
        _firstFrameDone = true;
        SetTrackingOriginMode(TrackingOrigin);
    }
    // Must run before UpdateInputs, whose SteamVR case depends on HMDActive.
    UpdateDeviceActive();
    UpdateInputs();
}

void InputBridge::UpdateDeviceActive() {
    const InputDevice hmd = GetHMD();
    if (!hmd.IsValid()) {
        HMDActive = false;
        return;
    }
    // A headset that cannot report whether it is worn counts as active whenever XR is enabled.
    bool present = false;
    HMDActive = hmd.TryGetFeatureValue(Usages::userPresence, present) ? present : engine::XRSettings::Enabled();
}

void InputBridge::UpdateInputs() {
    switch (InputSource) {
        case XRInputSource::XRInput:
            UpdateXRInput();
            break;
        case XRInputSource::ActionInput:
            UpdateActionInput();
            break;
        case XRInputSource::OVRInput:
            UpdateOVRInput();
            break;
        case XRInputSource::Pico:
            UpdatePicoInput();
            break;
        case XRInputSource::SteamVR:
            if (SteamVRSupport && HMDActive) UpdateSteamInput();
            break;
    }
    // Raised after the chosen source has finished, so listeners see a complete frame. It also
    // fires when the SteamVR case was skipped.
    OnInputsUpdated().Invoke();
}

// Turns an analog reading into edges around downThreshold, using the old field value before it is
// replaced. With a threshold of 0.5, going from 0.3 to 0.6 sets down, 0.6 to 0.7 sets neither
// flag, and 0.7 to 0.2 sets up. Grips pass a null up because they keep no release flag.
void InputBridge::UpdateGripTrigger(float value, float& field, bool& down, bool* up) {
    const float previous = field;
    field = value;
    down = value >= downThreshold && previous < downThreshold;
    if (up) *up = value < downThreshold && previous > downThreshold;
}

void InputBridge::UpdateXRInput() {
    // Looked up again each frame, so the readings below follow a controller that was connected or
    // replaced.
    _left = GetLeftController();
    _right = GetRightController();

    // On hardware with both a touchpad and a stick, the stick is read from the secondary axis and
    // the pad from the primary. Otherwise the stick is the primary axis. The click follows the
    // stick.
    const bool swap = SupportsBothTouchPadAndJoystick();
    const auto stickAxis = swap ? Usages::secondary2DAxis : Usages::primary2DAxis;
    const auto secondAxis = swap ? Usages::primary2DAxis : Usages::secondary2DAxis;
    const auto stickClick = swap ? Usages::secondary2DAxisClick : Usages::primary2DAxisClick;

    Button(ReadBool(_left, stickClick), LeftThumbstick, LeftThumbstickDown, &LeftThumbstickUp);
    Button(ReadBool(_right, stickClick), RightThumbstick, RightThumbstickDown, &RightThumbstickUp);

    LeftTouchPadAxis = ApplyDeadZones(ReadAxis(_left, secondAxis), ThumbstickDeadzoneX, ThumbstickDeadzoneY);
    LeftThumbstickAxis = ApplyDeadZones(ReadAxis(_left, stickAxis), ThumbstickDeadzoneX, ThumbstickDeadzoneY);
    RightTouchPadAxis = ApplyDeadZones(ReadAxis(_right, secondAxis), ThumbstickDeadzoneX, ThumbstickDeadzoneY);
    RightThumbstickAxis = ApplyDeadZones(ReadAxis(_right, stickAxis), ThumbstickDeadzoneX, ThumbstickDeadzoneY);

    // Clamping and rounding happen before the threshold test, so the stored value and its edges
    // agree.
    auto analog = [](const InputDevice& d, engine::InputFeatureUsage<float> u) {
        return correctValue(engine::Mathf::Clamp01(ReadFloat(d, u)));
    };
    UpdateGripTrigger(analog(_left, Usages::grip), LeftGrip, LeftGripDown, nullptr);
    UpdateGripTrigger(analog(_right, Usages::grip), RightGrip, RightGripDown, nullptr);
    UpdateGripTrigger(analog(_left, Usages::trigger), LeftTrigger, LeftTriggerDown, &LeftTriggerUp);
    UpdateGripTrigger(analog(_right, Usages::trigger), RightTrigger, RightTriggerDown, &RightTriggerUp);

    // Second source for the index touch, taken from the input actions. Rounding turns tiny
    // readings such as 0.0004 into 0, so they do not count as near. A missing action counts as not
    // near.
    auto actionNear = [this](int index) {
        engine::InputAction* a = Action(index);
        return a && correctValue(a->ReadValue<float>()) > 0.0f;
    };
    LeftTriggerNear =
            engine::Mathf::Clamp01(ReadFloat(_left, Usages::indexTouch)) > 0.0f || actionNear(kLeftTriggerNear);
    RightTriggerNear =
            engine::Mathf::Clamp01(ReadFloat(_right, Usages::indexTouch)) > 0.0f || actionNear(kRightTriggerNear);

    // Touching either face button or the stick implies the thumb is down, which covers controllers
    // without a thumb sensor.
    auto thumbNear = [](const InputDevice& d) {
        return engine::Mathf::Clamp01(ReadFloat(d, Usages::thumbTouch)) > 0.0f || ReadBool(d, Usages::primaryTouch) ||
               ReadBool(d, Usages::secondaryTouch) || ReadBool(d, Usages::primary2DAxisTouch);
    };
    LeftThumbNear = thumbNear(_left);
    RightThumbNear = thumbNear(_right);

    // Primary and secondary mean A and B on the right controller but X and Y on the left.
    Button(ReadBool(_right, Usages::primaryButton), AButton, AButtonDown, &AButtonUp);
    Button(ReadBool(_right, Usages::secondaryButton), BButton, BButtonDown, &BButtonUp);
    Button(ReadBool(_left, Usages::primaryButton), XButton, XButtonDown, &XButtonUp);
    Button(ReadBool(_left, Usages::secondaryButton), YButton, YButtonDown, &YButtonUp);
    Button(ReadBool(_right, Usages::menuButton), StartButton, StartButtonDown, nullptr);
    Button(ReadBool(_left, Usages::menuButton), BackButton, BackButtonDown, nullptr);
}

// The cast turns a negative index into a huge one, so a single comparison rejects both ends. The
// list is empty before OnEnabled and after OnDestroyed, and callers then get null.
engine::InputAction* InputBridge::Action(int index) const {
    return static_cast<std::size_t>(index) < _actions.size() ? _actions[static_cast<std::size_t>(index)].get()
                                                             : nullptr;
}

// Fills the same fields as UpdateXRInput, but from the actions made by CreateInputActions. A
// missing action reads as 0 or a zero axis, which looks like an untouched control.
void InputBridge::UpdateActionInput() {
    auto value = [this](int index) {
        engine::InputAction* a = Action(index);
        return a ? correctValue(a->ReadValue<float>()) : 0.0f;
    };
    auto axis = [this](int index) {
        engine::InputAction* a = Action(index);
        return a ? a->ReadValue<Vector2>() : Vector2::Zero();
    };
    // Buttons are read as floats too and count as pressed when anything above 0 is left after
    // rounding.
    auto pressed = [&](int index) { return value(index) > 0.0f; };

    UpdateGripTrigger(value(kLeftGrip), LeftGrip, LeftGripDown, nullptr);
    UpdateGripTrigger(value(kLeftTrigger), LeftTrigger, LeftTriggerDown, &LeftTriggerUp);
    LeftTriggerNear = pressed(kLeftTriggerNear);
    UpdateGripTrigger(value(kRightGrip), RightGrip, RightGripDown, nullptr);
    UpdateGripTrigger(value(kRightTrigger), RightTrigger, RightTriggerDown, &RightTriggerUp);
    RightTriggerNear = pressed(kRightTriggerNear);

    LeftThumbstickAxis = axis(kLeftThumbstick);
    Button(pressed(kLeftThumbstickDown), LeftThumbstick, LeftThumbstickDown, &LeftThumbstickUp);
    LeftThumbNear = pressed(kLeftThumbNear);
    LeftTouchPadAxis = axis(kLeftTouchpad);
    RightThumbstickAxis = axis(kRightThumbstick);
    Button(pressed(kRightThumbstickDown), RightThumbstick, RightThumbstickDown, &RightThumbstickUp);
    RightThumbNear = pressed(kRightThumbNear);
    RightTouchPadAxis = axis(kRightTouchpad);

    Button(pressed(kAButton), AButton, AButtonDown, &AButtonUp);
    Button(pressed(kBButton), BButton, BButtonDown, &BButtonUp);
    Button(pressed(kXButton), XButton, XButtonDown, &XButtonUp);
    Button(pressed(kYButton), YButton, YButtonDown, &YButtonUp);
    Button(pressed(kStartButton), StartButton, StartButtonDown, nullptr);
    Button(pressed(kBackButton), BackButton, BackButtonDown, nullptr);
}

void InputBridge::CreateInputActions() {
    // OnEnabled can run many times. Without clearing, new actions would land behind the old ones
    // and the ActionIndex positions would keep pointing at the old set.
    _actions.clear();
    _actions.reserve(kActionCount);
    for (const ActionDef& def : kActionDefs) {
        auto action = std::make_unique<engine::InputAction>(
                def.name, def.value ? engine::InputActionType::Value : engine::InputActionType::Button);
        action->AddBinding(def.path);
        action->Enable();
        // Appending in table order is what makes an ActionIndex valid as an index into _actions.
        _actions.push_back(std::move(action));
    }
}

// Covers the actions in actionSet only; the built-in ones are enabled as they are created. Null
// entries are skipped.
void InputBridge::EnableActions() {
    for (const auto& action : actionSet)
        if (action) action->Enable();
}

void InputBridge::DisableActions() {
    for (const auto& action : actionSet)
        if (action) action->Disable();
}

// Answers from the fields filled by the last update and does not query a device. The Down bindings
// are edge flags that hold for one update, while the plain ones stay true as long as the control
// is held.
bool InputBridge::GetControllerBindingValue(ControllerBinding binding) const {
    switch (binding) {
        case ControllerBinding::None:
            return false;
        case ControllerBinding::AButton:
            return AButton;
        case ControllerBinding::AButtonDown:
            return AButtonDown;
        case ControllerBinding::BButton:
            return BButton;
        case ControllerBinding::BButtonDown:
            return BButtonDown;
        case ControllerBinding::XButton:
            return XButton;
        case ControllerBinding::XButtonDown:
            return XButtonDown;
        case ControllerBinding::YButton:
            return YButton;
        case ControllerBinding::YButtonDown:
            return YButtonDown;
        case ControllerBinding::LeftTrigger:
            // Triggers and grips are stored as analog values, so their held state is a comparison
            // with downThreshold.
            return LeftTrigger > downThreshold;
        case ControllerBinding::LeftTriggerDown:
            return LeftTriggerDown;
        case ControllerBinding::LeftGrip:
            return LeftGrip > downThreshold;
        case ControllerBinding::LeftGripDown:
            return LeftGripDown;
        case ControllerBinding::LeftThumbstick:
            return LeftThumbstick;
        case ControllerBinding::LeftThumbstickDown:
            return LeftThumbstickDown;
        case ControllerBinding::RightTrigger:
            return RightTrigger > downThreshold;
        case ControllerBinding::RightTriggerDown:
            return RightTriggerDown;
        case ControllerBinding::RightGrip:
            return RightGrip > downThreshold;
        case ControllerBinding::RightGripDown:
            return RightGripDown;
        case ControllerBinding::RightThumbstick:
            return RightThumbstick;
        case ControllerBinding::RightThumbstickDown:
            return RightThumbstickDown;
        case ControllerBinding::StartButton:
            return StartButton;
        case ControllerBinding::StartButtonDown:
            return StartButtonDown;
        case ControllerBinding::BackButton:
            return BackButton;
        case ControllerBinding::BackButtonDown:
            return BackButtonDown;
    }
    // Reached only by a value outside the listed enumerators.
    return false;
}

// Lets a held object ask for a control without knowing which hand holds it: Button1 is A on the
// right and X on the left, Button2 is B or Y.
bool InputBridge::GetGrabbedControllerBinding(GrabbedControllerBinding binding, ControllerHand hand) const {
    // With None ruled out here, anything that is not Right can be treated as the left hand below.
    if (hand == ControllerHand::None) return false;
    const bool right = hand == ControllerHand::Right;
    switch (binding) {
        case GrabbedControllerBinding::None:
            return false;
        case GrabbedControllerBinding::Button1:
            return right ? AButton : XButton;
        case GrabbedControllerBinding::Button1Down:
            return right ? AButtonDown : XButtonDown;
        case GrabbedControllerBinding::Button2:
            return right ? BButton : YButton;
        case GrabbedControllerBinding::Button2Down:
            return right ? BButtonDown : YButtonDown;
        case GrabbedControllerBinding::Trigger:
            return (right ? RightTrigger : LeftTrigger) > downThreshold;
        case GrabbedControllerBinding::TriggerDown:
            return right ? RightTriggerDown : LeftTriggerDown;
        case GrabbedControllerBinding::Grip:
            return (right ? RightGrip : LeftGrip) > downThreshold;
        case GrabbedControllerBinding::GripDown:
            return right ? RightGripDown : LeftGripDown;
    }
    return false;
}

// None and unlisted values give a zero axis, so callers can add the result without a check.
Vector2 InputBridge::GetInputAxisValue(InputAxis axis) const {
    switch (axis) {
        case InputAxis::LeftThumbStickAxis:
            return LeftThumbstickAxis;
        case InputAxis::LeftTouchPadAxis:
            return LeftTouchPadAxis;
        case InputAxis::RightThumbStickAxis:
            return RightThumbstickAxis;
        case InputAxis::RightTouchPadAxis:
            return RightTouchPadAxis;
        case InputAxis::None:
            break;
    }
    return Vector2::Zero();
}

// The frequency is ignored. With the OVRInput and Pico sources the call returns without sending
// anything.
void InputBridge::VibrateController(float /*frequency*/, float amplitude, float duration, ControllerHand hand) {
    if (InputSource == XRInputSource::OVRInput || InputSource == XRInputSource::Pico) return;
    // Same condition under which UpdateInputs runs the SteamVR path. When it does not hold, the
    // generic haptics below are used.
    if (InputSource == XRInputSource::SteamVR && SteamVRSupport && HMDActive) return;
    engine::InputDevices::GetDevicesWithCharacteristics(
            hand == ControllerHand::Right ? InputDeviceCharacteristics::Right : InputDeviceCharacteristics::Left,
            _devices);
    // Each device found for that side gets the impulse on channel 0.
    for (const InputDevice& device : _devices) device.SendHapticImpulse(0, amplitude, duration);
}

// Queried on each call and not cached, so the answer follows devices that come and go. The
// controller getters do the same.
InputDevice InputBridge::GetHMD() const {
    return engine::InputDevices::FirstDeviceWithCharacteristics(InputDeviceCharacteristics::HeadMounted);
}
InputDevice InputBridge::GetLeftController() const {
    return engine::InputDevices::FirstDeviceWithCharacteristics(InputDeviceCharacteristics::Left | kHand);
}
InputDevice InputBridge::GetRightController() const {
    return engine::InputDevices::FirstDeviceWithCharacteristics(InputDeviceCharacteristics::Right | kHand);
}

std::string InputBridge::GetHMDName() const { return GetHMD().Name(); }

Vector3 InputBridge::GetHMDLocalPosition() const {
    Vector3 v;
    GetHMD().TryGetFeatureValue(Usages::devicePosition, v);
    return v;
}

engine::Quaternion InputBridge::GetHMDLocalRotation() const {
    // Identity is the fallback, so a failed read still yields a usable rotation.
    engine::Quaternion q = engine::Quaternion::Identity();
    GetHMD().TryGetFeatureValue(Usages::deviceRotation, q);
    return q;
}

Vector3 InputBridge::GetControllerLocalPosition(ControllerHand hand) const {
    // None has no controller and gives the origin; the rotation getter below gives identity in the
    // same case.
    if (hand == ControllerHand::None) return Vector3::Zero();
    Vector3 v;
    (hand == ControllerHand::Left ? GetLeftController() : GetRightController())
            .TryGetFeatureValue(Usages::devicePosition, v);
    return v;
}

engine::Quaternion InputBridge::GetControllerLocalRotation(ControllerHand hand) const {
    engine::Quaternion q = engine::Quaternion::Identity();
    if (hand == ControllerHand::None) return q;
    (hand == ControllerHand::Left ? GetLeftController() : GetRightController())
            .TryGetFeatureValue(Usages::deviceRotation, q);
    return q;
}

Vector3 InputBridge::GetControllerVelocity(ControllerHand hand) const {
    Vector3 v;
    (hand == ControllerHand::Left ? GetLeftController() : GetRightController())
            .TryGetFeatureValue(Usages::deviceVelocity, v);
    return v;
}

Vector3 InputBridge::GetControllerAngularVelocity(ControllerHand hand) const {
    Vector3 v;
    (hand == ControllerHand::Left ? GetLeftController() : GetRightController())
            .TryGetFeatureValue(Usages::deviceAngularVelocity, v);
    return v;
}

// Each axis is cut off on its own and the rest is not rescaled. With both zones at 0.1, (0.05,
// 0.8) becomes (0, 0.8), and a value of 0.12 stays 0.12.
Vector2 InputBridge::ApplyDeadZones(Vector2 pos, float deadZoneX, float deadZoneY) {
    if (std::fabs(pos.x) < deadZoneX) pos.x = 0.0f;
    if (std::fabs(pos.y) < deadZoneY) pos.y = 0.0f;
    return pos;
}

float InputBridge::correctValue(float value) {
    // Scaled in double so that 0.0625 * 1000 is exactly the tie 62.5 and goes to the even 62.
    const double scaled = static_cast<double>(value) * 1000.0;
    // In the default rounding mode ties go to the even neighbour. The result is a multiple of
    // 0.001, so 0.9996 becomes 1 and 0.0004 becomes 0, which removes sensor noise near the ends.
    return static_cast<float>(std::nearbyint(scaled) / 1000.0);
}

void InputBridge::setDeviceProperties() {
    _isOculusDevice = GetIsOculusDevice();
    _isOculusQuest = GetIsOculusQuest();
    _isHTCDevice = GetIsHTCDevice();
    _isPicoDevice = GetIsPicoDevice();
    _isValveIndexController = GetIsValveIndexController();
    _loadedSDK = GetLoadedSDK();
    _supportsIndexTouch = GetSupportsIndexTouch();
    _supportsThumbTouch = GetSupportsThumbTouch();
    // Reads the cached flags, so it has to come after the detection calls above.
    ConnectedControllerType = GetControllerType();
    // Fires on every run that finds a name, so listeners may be called again for a controller they
    // already know.
    if (InputBridge* registered = _instance.Get(); registered && !registered->GetControllerName().empty())
        OnControllerFound().Invoke();
}

bool InputBridge::GetIsOculusDevice() {
    if (GetHMD().Manufacturer() == "Oculus") return true;
    // Second chance through the runtime's name, compared in lower case because its spelling may
    // vary.
    const std::string loaded = engine::XRSettings::LoadedDeviceName();
    return !loaded.empty() && Lower(loaded).find("oculus") != std::string::npos;
}

bool InputBridge::GetIsOculusQuest() {
    const std::string name = GetHMDName();
    if (EndsWith(name, "(Oculus Quest)") || name.find("Oculus Quest") != std::string::npos) return true;
    // A headset whose name does not say Quest still counts when it is an Oculus device running at
    // exactly 72 Hz.
    return GetIsOculusDevice() && engine::XRSettings::RefreshRate() == 72.0f;
}

bool InputBridge::GetIsHTCDevice() {
    return GetHMD().Manufacturer() == "HTC" || StartsWith(engine::XRSettings::LoadedDeviceName(), "HTC");
}

bool InputBridge::GetIsPicoDevice() {
    // Choosing Pico as the input source is enough, whatever the runtime is called.
    return InputSource == XRInputSource::Pico || StartsWith(engine::XRSettings::LoadedDeviceName(), "Pico");
}

// Looks at the right controller only, so the result is false while that one is not connected.
bool InputBridge::GetIsValveIndexController() {
    const std::string name = GetRightController().Name();
    return !name.empty() && name.find("Knuckles") != std::string::npos;
}

// Matches the start of the runtime name without regard to case. An empty name, as well as any
// other runtime, gives Unknown.
SDKProvider InputBridge::GetLoadedSDK() {
    const std::string loaded = engine::XRSettings::LoadedDeviceName();
    if (loaded.empty()) return SDKProvider::Unknown;
    const std::string lower = Lower(loaded);
    if (StartsWith(lower, "oculus")) return SDKProvider::OculusSDK;
    if (StartsWith(lower, "openvr")) return SDKProvider::OpenVR;
    return SDKProvider::Unknown;
}

// The controller's own name is checked before the headset maker, since Index controllers can be
// paired with an HTC headset, which would otherwise yield Wand.
ControllerType InputBridge::GetControllerType() {
    if (_isValveIndexController) return ControllerType::Knuckles;
    if (_isOculusDevice) return ControllerType::OculusTouch;
    if (_isHTCDevice) return ControllerType::Wand;
    return ControllerType::Unknown;
}

// The right controller is preferred and the left is the fallback. An empty string means neither
// has a name yet; ControllerOffsetHelper polls until that changes.
std::string InputBridge::GetControllerName() {
    std::string name = GetRightController().Name();
    if (!name.empty()) return name;
    return GetLeftController().Name();
}

void InputBridge::SetTrackingOriginMode(engine::TrackingOriginModeFlags mode) {
    // A coroutine needs an active object to run on, so a request from an inactive one is dropped.
    if (!GetGameObject()->ActiveInHierarchy()) return;
    // The bridge and mode are passed as parameters because a coroutine copies those into its
    // frame. Captures would live in the temporary lambda, which is gone by the time the coroutine
    // resumes.
    StartCoroutine([](InputBridge* self, engine::TrackingOriginModeFlags wanted) -> engine::Routine {
        co_await engine::Wait::NextFrame();
        // Without a loaded runtime there is no input subsystem to ask.
        if (self->setTrackingOrigin || !engine::XRSettings::Enabled()) co_return;
        // Only success sets the flag, so after a failure the next device change tries again. As
        // the flag is tested after the wait, several pending requests stop at the first success.
        if (engine::XRSettings::TrySetTrackingOriginMode(wanted))
            self->setTrackingOrigin = true;
        else
            engine::Log::Warning(
                    "Failed to set TrackingOriginMode to " +
                    std::string(engine::EnumNames<engine::TrackingOriginModeFlags>::Name(wanted).value_or("Unknown")));
    }(this, mode));
}

}  // namespace Voq
