/*
 * Fetches the XR state from the running engine's services and finds records by linear search; null
 * from Find means the device is not connected.
 */
#include "engine/xr/detail/XRSystem.h"

#include <stdexcept>

#include "engine/core/Engine.h"

namespace engine::detail {

XRSystem& XRSystem::Current() {
    Engine* engine = Engine::Current();
    if (!engine) throw std::runtime_error("XR: no engine is running");
    return engine->Service<XRSystem>();
}

XRDeviceRecord* XRSystem::Find(std::uint64_t id) const {
    for (const auto& d : devices)
        if (d->id == id) return d.get();
    return nullptr;
}

}  // namespace engine::detail
