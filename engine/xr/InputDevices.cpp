#include "engine/xr/InputDevices.h"

#include "engine/xr/detail/XRSystem.h"

namespace engine {

std::vector<InputDevice> InputDevices::GetDevices() {
    return GetDevicesWithCharacteristics(InputDeviceCharacteristics::None);
}

std::vector<InputDevice> InputDevices::GetDevicesWithCharacteristics(InputDeviceCharacteristics wanted) {
    std::vector<InputDevice> out;
    for (const auto& d : detail::XRSystem::Current().devices)
        if (HasAll(d->characteristics, wanted)) out.push_back(InputDevice(d->id));
    return out;
}

InputDevice InputDevices::GetDeviceAtCharacteristics(InputDeviceCharacteristics wanted) {
    auto all = GetDevicesWithCharacteristics(wanted);
    return all.empty() ? InputDevice() : all.front();
}

Event<InputDevice>& InputDevices::OnDeviceConnected() { return detail::XRSystem::Current().onConnected; }
Event<InputDevice>& InputDevices::OnDeviceDisconnected() { return detail::XRSystem::Current().onDisconnected; }

}  // namespace engine
