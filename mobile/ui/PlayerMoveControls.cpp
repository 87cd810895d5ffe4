/*
 * Moves the player with the on-screen joystick: OnStarted looks the player up, OnFrame passes the
 * joystick's two axes on, and each SetActive call first asks CanBeActivated whether the controls
 * may appear at all.
 */
#include "mobile/ui/PlayerMoveControls.h"

#include "core/shell/GlobalManager.h"
#include "core/shell/HairGameConfig.h"
#include "engine/core/GameObject.h"
#include "engine/ui/OnScreenJoystickWidget.h"
#include "mobile/input/MobileController.h"
#include "mobile/input/MobilePlayer.h"
#include "mobile/ui/PhoneParts.h"

namespace Game::Mobile {

// Starts hidden, whatever the configuration says: for false, both branches of SetActive switch the
// object off.
void PlayerMoveControls::OnCreated() { SetActive(false); }

void PlayerMoveControls::OnStarted() { _player = engine::Ref<MobilePlayer>(PhoneParts::Player()); }

bool PlayerMoveControls::CanBeActivated() const {
    // Must come first, because the next line uses the global manager's instance without a null
    // check.
    if (!GlobalManager::IsReady()) return false;
    const auto config = GlobalManager::Instance()->RemoteConfig();
    if (!config || !config->ui.sceneMode.allowPlayerMovement) return false;
    return !MobileController::RotateCameraTutorialActive() && !MobileController::PickToolTutorialActive();
}

void PlayerMoveControls::SetActive(bool active) {
    if (!CanBeActivated()) {
        GetGameObject()->SetActive(false);
        return;
    }
    GetGameObject()->SetActive(active);
    if (!active) ForceRestoreJoystickPos();
}

void PlayerMoveControls::ForceRestoreJoystickPos() {
    if (engine::OnScreenJoystickWidget* widget = joystick.Get()) widget->Release();
}

void PlayerMoveControls::OnFrame() {
    MobilePlayer* player = _player.Get();
    engine::OnScreenJoystickWidget* widget = joystick.Get();
    // With either reference empty, the frame passes without a move.
    if (player && widget) player->Move(widget->Horizontal(), widget->Vertical(), 1.0f);
}

}  // namespace Game::Mobile
