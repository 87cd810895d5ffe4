#pragma once

#include "engine/content/EnumNames.h"

namespace Voq {

/// Which reader fills the input bridge's table.
enum class XRInputSource { XRInput = 0, OVRInput = 1, SteamVR = 2, Pico = 3, ActionInput = 4 };
ENGINE_ENUM_NAMES(XRInputSource, XRInput, OVRInput, SteamVR, Pico, ActionInput)

/// The XR software stack a headset runs on.
enum class SDKProvider { Unknown = 0, OculusSDK = 1, OpenVR = 2 };
ENGINE_ENUM_NAMES(SDKProvider, Unknown, OculusSDK, OpenVR)

/// Kind of hand controller.
enum class ControllerType { None = 0, Unknown = 1, OculusTouch = 2, Wand = 3, Knuckles = 4 };
ENGINE_ENUM_NAMES(ControllerType, None, Unknown, OculusTouch, Wand, Knuckles)

/// A hand.
enum class ControllerHand { Left = 0, Right = 1, None = 2 };
ENGINE_ENUM_NAMES(ControllerHand, Left, Right, None)

/// A 2D axis of the table.
enum class InputAxis {
    None = 0,
    LeftThumbStickAxis = 1,
    LeftTouchPadAxis = 2,
    RightThumbStickAxis = 3,
    RightTouchPadAxis = 4
};
ENGINE_ENUM_NAMES(InputAxis, None, LeftThumbStickAxis, LeftTouchPadAxis, RightThumbStickAxis, RightTouchPadAxis)

/// A button of the hand that holds something, independent of the side.
enum class GrabbedControllerBinding {
    None = 0,
    Button1 = 1,
    Button1Down = 2,
    Button2 = 3,
    Button2Down = 4,
    Trigger = 5,
    TriggerDown = 6,
    Grip = 7,
    GripDown = 8
};
ENGINE_ENUM_NAMES(GrabbedControllerBinding, None, Button1, Button1Down, Button2, Button2Down, Trigger, TriggerDown,
                  Grip, GripDown)

/// A bindable input of either controller.
enum class ControllerBinding {
    None = 0,
    AButton = 1,
    AButtonDown = 2,
    BButton = 3,
    BButtonDown = 4,
    XButton = 5,
    XButtonDown = 6,
    YButton = 7,
    YButtonDown = 8,
    LeftTrigger = 9,
    LeftTriggerDown = 10,
    LeftGrip = 11,
    LeftGripDown = 12,
    LeftThumbstick = 13,
    LeftThumbstickDown = 14,
    RightTrigger = 15,
    RightTriggerDown = 16,
    RightGrip = 17,
    RightGripDown = 18,
    RightThumbstick = 19,
    RightThumbstickDown = 20,
    StartButton = 21,
    StartButtonDown = 22,
    BackButton = 23,
    BackButtonDown = 24
};
ENGINE_ENUM_NAMES(ControllerBinding, None, AButton, AButtonDown, BButton, BButtonDown, XButton, XButtonDown, YButton,
                  YButtonDown, LeftTrigger, LeftTriggerDown, LeftGrip, LeftGripDown, LeftThumbstick, LeftThumbstickDown,
                  RightTrigger, RightTriggerDown, RightGrip, RightGripDown, RightThumbstick, RightThumbstickDown,
                  StartButton, StartButtonDown, BackButton, BackButtonDown)

}  // namespace Voq
