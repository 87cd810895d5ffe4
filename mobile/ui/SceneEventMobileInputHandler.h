#pragma once

#include "engine/content/EventFields.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/events/SerializedEvent.h"
#include "mobile/input/IMobileInputHandler.h"

namespace Game::Mobile {

/// A scene object that raises an authored event when the player taps it (a light switch, a poster).
class SceneEventMobileInputHandler : public engine::MonoBehaviour, public IMobileInputHandler {
public:
    engine::SerializedEvent<> onMouseDown;

    /// Its own object.
    engine::GameObject* GetFinalConsumer() override;
    /// Raises onMouseDown.
    void OnMouseDown() override;

    ENGINE_FIELDS(SceneEventMobileInputHandler, onMouseDown)
};

}  // namespace Game::Mobile
