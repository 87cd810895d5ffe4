#pragma once

#include <vector>

#include "engine/events/Event.h"
#include "engine/xr/InputDevice.h"

namespace engine {

/// The connected tracked devices of the current engine.
class InputDevices {
public:
    /// Every connected device, in connection order.
    static std::vector<InputDevice> GetDevices();
    /// Connected devices having every characteristic in wanted (None matches all).
    static std::vector<InputDevice> GetDevicesWithCharacteristics(InputDeviceCharacteristics wanted);
    /// Same, into out (cleared first), so a caller polling every frame can reuse one list.
    static void GetDevicesWithCharacteristics(InputDeviceCharacteristics wanted, std::vector<InputDevice>& out);
    /// First device having every characteristic in wanted, or an invalid handle.
    static InputDevice GetDeviceAtCharacteristics(InputDeviceCharacteristics wanted);
    /// Same as GetDeviceAtCharacteristics, without building a list.
    static InputDevice FirstDeviceWithCharacteristics(InputDeviceCharacteristics wanted);
    /// Fires when a device connects.
    static Event<InputDevice>& OnDeviceConnected();
    /// Fires when a device disconnects (the handle is already invalid).
    static Event<InputDevice>& OnDeviceDisconnected();
};

}  // namespace engine
