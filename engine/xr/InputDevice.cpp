/*
 * Resolves a device handle to its record again on each call, so a handle holds only an id and
 * never a pointer that could dangle. Queries and haptic calls all start at Record; a null result
 * becomes an empty string, None or false. Feature reads then go through Read, which matches both
 * usage name and value type.
 */
#include "engine/xr/InputDevice.h"

#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/xr/detail/XRSystem.h"

namespace engine {

namespace {
// Handles may outlive their engine; without one every device reads as gone.
detail::XRDeviceRecord* Record(std::uint64_t id) {
    // Id 0 is the default handle and is never issued. The engine test must come before
    // XRSystem::Current(), which throws when no engine runs.
    if (id == 0 || !Engine::Current()) return nullptr;
    return detail::XRSystem::Current().Find(id);
}
}  // namespace

bool InputDevice::IsValid() const { return Record(_id) != nullptr; }

std::string InputDevice::Name() const {
    auto* r = Record(_id);
    return r ? r->name : std::string();
}

std::string InputDevice::Manufacturer() const {
    auto* r = Record(_id);
    return r ? r->manufacturer : std::string();
}

InputDeviceCharacteristics InputDevice::Characteristics() const {
    auto* r = Record(_id);
    return r ? r->characteristics : InputDeviceCharacteristics::None;
}

template <class T>
bool InputDevice::Read(std::string_view usage, T& out) const {
    auto* r = Record(_id);
    if (!r) return false;
    auto it = r->features.find(usage);
    if (it == r->features.end()) return false;
    // The stored alternative must be exactly T, with no conversion: a float 1.0 under a name read
    // as bool gives false and leaves out alone.
    if (const T* v = std::get_if<T>(&it->second)) {
        out = *v;
        return true;
    }
    return false;
}

bool InputDevice::TryGetFeatureValue(InputFeatureUsage<bool> usage, bool& out) const { return Read(usage.name, out); }
bool InputDevice::TryGetFeatureValue(InputFeatureUsage<float> usage, float& out) const { return Read(usage.name, out); }
bool InputDevice::TryGetFeatureValue(InputFeatureUsage<Vector2> usage, Vector2& out) const {
    return Read(usage.name, out);
}
bool InputDevice::TryGetFeatureValue(InputFeatureUsage<Vector3> usage, Vector3& out) const {
    return Read(usage.name, out);
}
bool InputDevice::TryGetFeatureValue(InputFeatureUsage<Quaternion> usage, Quaternion& out) const {
    return Read(usage.name, out);
}

bool InputDevice::SendHapticImpulse(unsigned channel, float amplitude, float duration) const {
    auto* r = Record(_id);
    if (!r || !r->haptics) return false;
    // NaN amplitude or duration would reach the motor driver as garbage.
    const float a = amplitude == amplitude ? Mathf::Clamp01(amplitude) : 0.0f;
    // NaN fails the self-comparison and negative lengths fail the second test, so both become 0.
    const float d = duration == duration && duration > 0.0f ? duration : 0.0f;
    r->impulses.push_back({channel, a, d});
    return true;
}

void InputDevice::StopHaptics() const {
    if (auto* r = Record(_id); r && r->haptics) r->impulses.push_back({0, 0.0f, 0.0f});
}

}  // namespace engine
