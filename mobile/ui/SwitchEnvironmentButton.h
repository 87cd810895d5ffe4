#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/content/EventFields.h"
#include "engine/events/SerializedEvent.h"

namespace engine {
class Button;
}

namespace Game::Mobile {

/// A button that switches the salon to environment envIndex when no switch runs, raising onSwitchStart.
class SwitchEnvironmentButton final : public engine::MonoBehaviour {
public:
    int envIndex = 0;
    engine::Ref<engine::Button> button;
    engine::SerializedEvent<> onSwitchStart;

    engine::SerializedEvent<>& OnSwitchStart() { return onSwitchStart; }
    /// Switches when the switcher can (the environment in use switches nothing but still raises onSwitchStart).
    void TryToSwitch();

    void OnStarted() override;

    ENGINE_FIELDS(SwitchEnvironmentButton, envIndex, button, onSwitchStart)
};

}  // namespace Game::Mobile
