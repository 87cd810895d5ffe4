/*
 * Declares a component that joins a UI button to the settings screen and has a click event of its
 * own.
 */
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

/// Opens the settings screen (lobby and HUD).
class SettingsButton final : public engine::MonoBehaviour {
public:
    // When unset, OnStarted attaches no listener.
    engine::Ref<engine::Button> button;
    // Raised last in OnClick, after the screen was told to show.
    engine::SerializedEvent<> onClick;

    void OnClick();
    void SetActive(bool isActive);

    void OnStarted() override;

    ENGINE_FIELDS(SettingsButton, button, onClick)
};

}  // namespace Game::Mobile
