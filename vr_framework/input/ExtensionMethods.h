#pragma once

#include "vr_framework/input/InputBridge.h"
#include "vr_framework/input/InputEnums.h"

namespace Voq::ExtensionMethods {

/// Whether the binding reads true this frame.
inline bool GetDown(ControllerBinding binding) { return InputBridge::Instance()->GetControllerBindingValue(binding); }

}  // namespace Voq::ExtensionMethods
