#pragma once

#include "engine/content/EventFields.h"
#include "engine/content/JsonMapper.h"
#include "engine/events/SerializedEvent.h"

namespace Game {

/// What an environment does when it is shown or hidden: authored calls, raised by SetActive.
struct EnvironmentEvents {
    engine::SerializedEvent<> onActivated;
    engine::SerializedEvent<> onDeactivated;

    /// onActivated when active, else onDeactivated.
    void SetActive(bool active) {
        if (active)
            onActivated.Invoke();
        else
            onDeactivated.Invoke();
    }

    ENGINE_FIELDS(EnvironmentEvents, onActivated, onDeactivated)
};

}  // namespace Game
