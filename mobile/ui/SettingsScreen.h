#pragma once

#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Toggle;
}  // namespace engine

namespace Game::Mobile {

/// The phone settings: music, sounds and haptics switches that show and store the saved settings, close buttons, and
/// the environment buttons among its children, which close it when they start a switch.
class SettingsScreen final : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<engine::Button>> closeButtons;
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::Toggle> musicToggle;
    engine::Ref<engine::Toggle> soundsToggle;
    engine::Ref<engine::Toggle> hapticToggle;

    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }
    /// Sets the active flag of root.
    void SetActive(bool isActive);
    /// Whether root is shown.
    bool IsShown() const;

    void OnStarted() override;

    ENGINE_FIELDS(SettingsScreen, closeButtons, root, musicToggle, soundsToggle, hapticToggle)

private:
    void Initialize();
};

}  // namespace Game::Mobile
