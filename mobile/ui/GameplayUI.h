#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "mobile/input/ControlState.h"
#include "mobile/ui/TargetPicturePanel.h"
#include "mobile/ui/TargetPicturePopup.h"

namespace engine {
class GameObject;
}

namespace Game::Mobile {

class SettingsButton;
class TurnOnTimerView;

/// The HUD of a session. It switches its own controls by the control state: the edit-mode camera controls only in
/// EditMode, the walking joystick and the settings button outside it. Showing or hiding it hides the tool's switch-on
/// countdown and the enlarged target pictures.
class GameplayUI final : public engine::MonoBehaviour {
public:
    engine::Ref<TurnOnTimerView> turnOnTimerView;  ///< the tool's switch-on countdown (the tool controller drives it)
    engine::Ref<engine::GameObject> playerMoveControls;
    engine::Ref<engine::GameObject> cameraEditModeControls;
    engine::Ref<TargetPicturePanel> targetPicturePanel;
    engine::Ref<TargetPicturePopup> targetPicturePopup;
    engine::Ref<engine::GameObject> finishSessionPopup;
    engine::Ref<SettingsButton> settingsButton;
    engine::Ref<engine::GameObject> watchAdInTimerView;
    engine::Ref<engine::GameObject> exitEditModeButton;
    engine::Ref<engine::GameObject> editModeZoomInput;

    /// The small target pictures with the match bar and the finish button.
    TargetPicturePanel* TargetPicturePanelView() const { return targetPicturePanel.Get(); }
    /// The enlarged target pictures.
    TargetPicturePopup* TargetPicturePopupView() const { return targetPicturePopup.Get(); }
    /// The control state the HUD follows.
    ControlState CurrentControlState() const;
    /// Sets its object's active flag and hides the switch-on countdown and the target-picture popup. The first
    /// time it is shown, its canvas group keeps it invisible and untouchable until the next frame's start, when
    /// the controls have started and hidden the ones the control state does not show (the exit-edit-mode and
    /// undo buttons would otherwise be drawn over the finish and settings buttons for that frame).
    void SetActive(bool isActive);
    /// Shows and hides the controls for the current control state.
    void UpdateControlsActivity();

    void OnStarted() override;
    void OnDestroyed() override;

    ENGINE_FIELDS(GameplayUI, turnOnTimerView, playerMoveControls, cameraEditModeControls, targetPicturePanel,
                  targetPicturePopup, finishSessionPopup, settingsButton, watchAdInTimerView, exitEditModeButton,
                  editModeZoomInput)

private:
    /// Shows or hides the whole HUD through the canvas group on its object, when it has one.
    void SetVisible(bool visible);

    engine::SubscriptionId _subscription = 0;
    bool _started = false;
};

}  // namespace Game::Mobile
