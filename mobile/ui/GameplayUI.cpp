/*
 * Switches the session HUD's controls by the control state and hides the HUD until it has started.
 * OnStarted makes it visible, subscribes to state changes and applies the present state;
 * UpdateControlsActivity does the switching for all callers. _started separates the first showing,
 * which goes through the canvas group, from later ones.
 */
#include "mobile/ui/GameplayUI.h"

#include "core/session/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "mobile/ui/MobileUI.h"
#include "mobile/ui/PlayerMoveControls.h"
#include "mobile/tools/TurnOnTimerView.h"
#include "mobile/ui/SettingsButton.h"
#include "mobile/ui/TargetPicturePopup.h"

namespace Game::Mobile {

ControlState GameplayUI::CurrentControlState() const { return MobileUI::CurrentControlStateOrScene(); }

void GameplayUI::OnStarted() {
    _started = true;
    SetVisible(true);  // the HUD's controls start in this same frame, before it is drawn
    if (MobileUI* ui = MobileUI::Instance())
        _subscription = ui->OnControlStateChanged().Subscribe([this](ControlState) { UpdateControlsActivity(); });
    UpdateControlsActivity();
    if (GameManager* manager = GameManager::Instance()) {
        engine::Ref<GameplayUI> self(this);
        // Applies the state once more when the manager is ready, as the call above may have run
        // before that.
        manager->RunWhenReady([self] {
            if (GameplayUI* hud = self.Get()) hud->UpdateControlsActivity();
        });
    }
}

void GameplayUI::OnDestroyed() {
    // The listener captured a bare this, so it must be removed before the object goes.
    if (MobileUI* ui = MobileUI::Instance()) ui->OnControlStateChanged().Unsubscribe(_subscription);
}

void GameplayUI::UpdateControlsActivity() {
    const ControlState s = CurrentControlState();
    if (engine::GameObject* camera = cameraEditModeControls.Get()) camera->SetActive(s == ControlState::EditMode);
    if (engine::GameObject* joystick = playerMoveControls.Get()) {
        // The walking joystick applies its own conditions (walking allowed, no camera or pick-tool tutorial).
        if (auto* move = joystick->GetComponent<PlayerMoveControls>())
            move->SetActive(s != ControlState::EditMode);
        else
            joystick->SetActive(s != ControlState::EditMode);
    }
    if (SettingsButton* button = settingsButton.Get()) button->SetActive(s != ControlState::EditMode);
}

void GameplayUI::SetActive(bool isActive) {
    // Must come before the object is activated, or the controls could be drawn before they have
    // started. After the start the group is left alone.
    if (isActive && !_started) SetVisible(false);
    GetGameObject()->SetActive(isActive);
    // Runs on showing as well as hiding, so neither view is left over from earlier.
    if (TurnOnTimerView* timer = turnOnTimerView.Get()) timer->SetActive(false);
    if (TargetPicturePopup* popup = targetPicturePopup.Get()) popup->Hide();
}

void GameplayUI::SetVisible(bool visible) {
    if (auto* group = GetGameObject()->GetComponent<engine::CanvasGroup>()) {
        group->SetAlpha(visible ? 1.0f : 0.0f);
        // Alpha alone would leave an unseen HUD catching touches. Without a canvas group nothing
        // changes here.
        group->SetBlocksRaycasts(visible);
    }
}

}  // namespace Game::Mobile
