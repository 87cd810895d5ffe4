#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace engine {
class Button;
class GameObject;
class RawImage;
}  // namespace engine

namespace Game {
class GameToolsUnlockController;
}

namespace Game::Mobile {

class ClaimToolPopup;
class ExtraStarsButton;
class StarsTransitionController;
class UnlockProgressBar;

/// The screen after the reward multiplier: this result's stars fly into the unlock bar's counter while the bar fills
/// from the chapter's stars before the result to its stars now; then the extra-stars offer and the continue button,
/// which brings the next customer behind the transition screen.
class UnlockToolScreen final : public engine::MonoBehaviour {
public:
    engine::Ref<UnlockProgressBar> unlockProgressBar;
    engine::Ref<engine::GameObject> continueButtonHolder;
    engine::Ref<engine::Button> continueButton;
    engine::Ref<ClaimToolPopup> claimToolPopup;
    engine::Ref<ExtraStarsButton> extraStarsButton;
    float showExtraStarsButtonDelay = 2.0f;
    float showContinueButtonDelay = 1.0f;
    float delayBeforeNextCustomer = 1.8f;
    float moveCameraDelay = 2.0f;  ///< seconds before the camera turns to the new customer's pose
    /// Shown instead of the bar's tools while no tool is left to unlock (an empty unlock table): the tools the
    /// player has, one icon each from the unlock registry.
    engine::Ref<engine::GameObject> ownedToolsView;
    std::vector<engine::Ref<engine::RawImage>> ownedToolIcons;

    GameToolsUnlockController* UnlockController() const;
    int CurrentStarsAmount() const;
    StarsTransitionController* StarsTransition() const;

    /// Shows this result: lastAddedStars and lastAddedExtraStars are already in the chapter's stars.
    void Show(int lastAddedStars, int lastAddedExtraStars);
    void Show();
    void SetActive(bool isActive, bool instant);
    void TriggerStarsTransition();
    void ShowExtraStarsTransition();
    void SetContinueButtonHolderVisible(bool visible);
    /// The continue button's action.
    void ProceedToANextSession();

    void OnStarted() override { TryToInit(); }
    void OnDisabled() override;

    ENGINE_FIELDS(UnlockToolScreen, unlockProgressBar, continueButtonHolder, continueButton, claimToolPopup,
                  extraStarsButton, showExtraStarsButtonDelay, showContinueButtonDelay, delayBeforeNextCustomer,
                  moveCameraDelay, ownedToolsView, ownedToolIcons)

private:
    void TryToInit();
    engine::Routine ShowRoutine();
    /// Shows the owned tools when the bar has none to show, else hides them.
    void ShowOwnedTools(bool barHasTools);

    engine::Tween _moveCamera, _nextCustomer;
    bool _initialized = false;
    bool _proceeding = false;
};

}  // namespace Game::Mobile
