#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class OnScreenJoystickWidget;
}

namespace Game::Mobile {

class MobilePlayer;

/// The walking joystick outside EditMode, only where the remote configuration allows walking and no rotate-camera
/// or pick-tool tutorial runs.
class PlayerMoveControls : public engine::MonoBehaviour {
public:
    engine::Ref<engine::OnScreenJoystickWidget> joystick;

    bool CanBeActivated() const;
    /// Shows or hides it (always hidden while it cannot be activated); hiding releases the joystick.
    void SetActive(bool active);
    void ForceRestoreJoystickPos();
    void DebugMove() {}

    void OnCreated() override;
    void OnStarted() override;
    void OnFrame() override;

    ENGINE_FIELDS(PlayerMoveControls, joystick)

private:
    engine::Ref<MobilePlayer> _player;
};

}  // namespace Game::Mobile
