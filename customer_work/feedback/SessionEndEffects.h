#pragma once

#include "core/session/ISessionEndEffects.h"
#include "engine/content/EventFields.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/events/SerializedEvent.h"

namespace Game {

/// Raises an authored event after a perfect session (the background sphere's score sound calls Show).
class SessionEndEffects : public engine::MonoBehaviour, public ISessionEndEffects {
public:
    engine::SerializedEvent<> onPerfectSessionEnd;

    void Show() override { onPerfectSessionEnd.Invoke(); }

    ENGINE_FIELDS(SessionEndEffects, onPerfectSessionEnd)
};

}  // namespace Game
