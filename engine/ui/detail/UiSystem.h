#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {
class BaseRaycaster;
class EventSystem;
namespace detail {

/// Per-engine UI registry: enabled raycasters and event systems.
struct UiSystem {
    std::vector<BaseRaycaster*> raycasters;
    std::vector<EventSystem*> eventSystems;  // enabled, oldest first; the first is current

    /// The running engine's registry, or nullptr without an engine.
    static UiSystem* Current() { return Engine::Current() ? &Engine::Current()->Service<UiSystem>() : nullptr; }
    template <class T>
    static void Remove(std::vector<T*>& list, T* item) {
        std::erase(list, item);
    }
};

}  // namespace detail
}  // namespace engine
