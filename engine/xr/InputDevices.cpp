/*
 * Answers device queries by walking the current engine's device list and handing out handles built
 * from the record ids. The list holds devices in connection order, so results and the "first"
 * match follow that order. Without a running engine these calls throw, unlike calls on a handle.
 */
#include "engine/xr/InputDevices.h"

#include "engine/xr/detail/XRSystem.h"

namespace engine {

std::vector<InputDevice> InputDevices::GetDevices() {
    // None has no bits, so HasAll holds for any device and the filter lets everything through.
    return GetDevicesWithCharacteristics(InputDeviceCharacteristics::None);
}

std::vector<InputDevice> InputDevices::GetDevicesWithCharacteristics(InputDeviceCharacteristics wanted) {
    std::vector<InputDevice> out;
    GetDevicesWithCharacteristics(wanted, out);
    return out;
}

void InputDevices::GetDevicesWithCharacteristics(InputDeviceCharacteristics wanted, std::vector<InputDevice>& out) {
    out.clear();
    for (const auto& d : detail::XRSystem::Current().devices)
        if (HasAll(d->characteristics, wanted)) out.push_back(InputDevice(d->id));
}

InputDevice InputDevices::GetDeviceAtCharacteristics(InputDeviceCharacteristics wanted) {
    return FirstDeviceWithCharacteristics(wanted);
}

InputDevice InputDevices::FirstDeviceWithCharacteristics(InputDeviceCharacteristics wanted) {
    for (const auto& d : detail::XRSystem::Current().devices)
        if (HasAll(d->characteristics, wanted)) return InputDevice(d->id);
    // No match gives the default handle with id 0, which reads as invalid.
    return InputDevice();
}

Event<InputDevice>& InputDevices::OnDeviceConnected() { return detail::XRSystem::Current().onConnected; }
Event<InputDevice>& InputDevices::OnDeviceDisconnected() { return detail::XRSystem::Current().onDisconnected; }

}  // namespace engine
