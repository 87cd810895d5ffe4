#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace Game::Mobile {

/// The lobby layer: shown in the Lobby state; its play and settings buttons appear once the global manager is
/// ready, so the lobby can show without them during start-up.
class LobbyScreen final : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> playButton;
    engine::Ref<engine::GameObject> settingsButton;

    /// Shows the screen and, once the global manager is ready, its buttons; hiding hides both.
    void SetActive(bool isActive);
    /// Sets the active flag of both buttons.
    void SetButtonsActive(bool active);
    /// Hides then shows the screen, replaying the show.
    void DebugShow();

    ENGINE_FIELDS(LobbyScreen, playButton, settingsButton)

private:
    engine::Routine Show();
};

}  // namespace Game::Mobile
