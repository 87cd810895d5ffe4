/*
 * Plays the part of XR hardware by writing straight into the current engine's XRSystem, the same
 * records that InputDevice handles read. Connect adds a record and fires the notice, the setters
 * change its features, and Disconnect removes it. Objects here hold only an id, so copies drive
 * the same device, and setters on a disconnected one do nothing. All of it needs a running engine.
 */
#include "engine/xr/SimulatedXRDevice.h"

#include <algorithm>

#include "engine/xr/detail/XRSystem.h"

namespace engine {

using detail::XRSystem;
using C = InputDeviceCharacteristics;

SimulatedXRDevice SimulatedXRDevice::Connect(std::string name, std::string manufacturer,
                                             InputDeviceCharacteristics characteristics) {
    XRSystem& xr = XRSystem::Current();
    auto record = std::make_shared<detail::XRDeviceRecord>();
    record->id = xr.nextId++;
    record->name = std::move(name);
    record->manufacturer = std::move(manufacturer);
    record->characteristics = characteristics | C::Simulated;
    record->features["IsTracked"] = true;
    // Listed before the notice fires, so listeners can already resolve the handle. The local
    // shared pointer keeps the record alive for the return below even if a listener disconnects
    // the device at once.
    xr.devices.push_back(record);
    xr.onConnected.Invoke(InputDevice(record->id));
    return SimulatedXRDevice(record->id);
}

std::vector<SimulatedXRDevice> SimulatedXRDevice::ConnectRig() {
    XRSystem& xr = XRSystem::Current();
    // Runtime settings come before the devices, so connect listeners already see an enabled
    // headset with its name and rates.
    xr.loadedDeviceName = "MockHMD";
    xr.enabled = true;
    xr.availableRefreshRates = {72.0f, 90.0f};
    xr.refreshRate = 90.0f;
    const C hand = C::HeldInHand | C::TrackedDevice | C::Controller;
    // A braced list is evaluated left to right, which fixes both the connection order and the
    // head, left, right order of the result.
    return {Connect("Simulated Headset", "Simulated XR", C::HeadMounted | C::TrackedDevice),
            Connect("Simulated Controller - Left", "Simulated XR", hand | C::Left),
            Connect("Simulated Controller - Right", "Simulated XR", hand | C::Right)};
}

void SimulatedXRDevice::Reset() {
    XRSystem& xr = XRSystem::Current();
    while (!xr.devices.empty()) SimulatedXRDevice(xr.devices.back()->id).Disconnect();
    xr.loadedDeviceName.clear();
    xr.enabled = false;
    xr.refreshRate = 0.0f;
    xr.availableRefreshRates.clear();
}

template <class T>
void SimulatedXRDevice::SetValue(std::string_view usage, T value) const {
    // The key is copied because the map owns its names. Assigning replaces the value and its type,
    // so a usage changed from float to bool stops reading as float.
    if (auto* r = XRSystem::Current().Find(_id)) r->features[std::string(usage)] = value;
}

void SimulatedXRDevice::Set(std::string_view usage, bool value) const { SetValue(usage, value); }
void SimulatedXRDevice::Set(std::string_view usage, float value) const { SetValue(usage, value); }
void SimulatedXRDevice::Set(std::string_view usage, Vector2 value) const { SetValue(usage, value); }
void SimulatedXRDevice::Set(std::string_view usage, Vector3 value) const { SetValue(usage, value); }
void SimulatedXRDevice::Set(std::string_view usage, Quaternion value) const { SetValue(usage, value); }

void SimulatedXRDevice::SetHapticsSupported(bool supported) const {
    if (auto* r = XRSystem::Current().Find(_id)) r->haptics = supported;
}

std::vector<RecordedHapticImpulse> SimulatedXRDevice::HapticImpulses() const {
    std::vector<RecordedHapticImpulse> out;
    // Impulses live in the record, so after a disconnect the list comes back empty.
    if (auto* r = XRSystem::Current().Find(_id))
        for (const auto& i : r->impulses) out.push_back({i.channel, i.amplitude, i.duration});
    return out;
}

void SimulatedXRDevice::Disconnect() const {
    XRSystem& xr = XRSystem::Current();
    auto it = std::find_if(xr.devices.begin(), xr.devices.end(), [this](const auto& d) { return d->id == _id; });
    if (it == xr.devices.end()) return;
    // Erased before the notice, so listeners get a handle that is already invalid but still
    // compares equal to copies they kept.
    xr.devices.erase(it);
    xr.onDisconnected.Invoke(InputDevice(_id));
}

}  // namespace engine
