#pragma once

#include "engine/content/EventFields.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/events/SerializedEvent.h"

namespace Game {

/// Raises an authored event each time its object is enabled.
class EnableEvents : public engine::MonoBehaviour {
public:
    engine::SerializedEvent<> onEnabled;

    void OnEnabled() override { onEnabled.Invoke(); }

    ENGINE_FIELDS(EnableEvents, onEnabled)
};

}  // namespace Game
