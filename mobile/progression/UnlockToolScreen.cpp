/*
 * Fills the unlock bar with newly earned stars, then hands the game over to the next customer.
 * Show with star counts picks the unlock entries around the total before the result, starts the
 * stars and the bar, and activates the object; SetActive then starts the coroutine that reveals
 * the buttons one after the other. The camera turn and the next customer are delayed calls kept in
 * tween members, so hiding the screen can cancel them, and both check again that the game is still
 * in Results when they fire.
 */
#include "mobile/progression/UnlockToolScreen.h"

#include "core/session/GameManager.h"
#include "core/session/GameToolsUnlockController.h"
#include "core/session/UnlocksConfig.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Wait.h"
#include "engine/ui/Button.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "mobile/input/MobileController.h"
#include "mobile/input/MobilePlayer.h"
#include "mobile/input/MobilePlayerCamera.h"
#include "mobile/progression/ClaimToolPopup.h"
#include "mobile/progression/ExtraStarsButton.h"
#include "mobile/progression/UnlockProgressBar.h"
#include "mobile/ui/HudServices.h"
#include "mobile/ui/MobileUI.h"
#include "mobile/ui/StarsTransitionController.h"
#include "mobile/ui/TransitionScreen.h"

namespace Game::Mobile {

GameToolsUnlockController* UnlockToolScreen::UnlockController() const {
    GameManager* manager = GameManager::Instance();
    return manager ? manager->UnlockController().Value() : nullptr;
}

int UnlockToolScreen::CurrentStarsAmount() const {
    const GameToolsUnlockController* unlocks = UnlockController();
    return unlocks ? unlocks->CurrentStarsAmount() : 0;
}

StarsTransitionController* UnlockToolScreen::StarsTransition() const {
    MobileUI* ui = MobileUI::Instance();
    return ui ? ui->StarsTransition() : nullptr;
}

// Runs from OnStarted or from either Show, whichever comes first. The flag keeps the click
// listener from being added twice, which would call ProceedToANextSession twice for one tap.
void UnlockToolScreen::TryToInit() {
    if (_initialized) return;
    _initialized = true;
    if (ExtraStarsButton* extra = extraStarsButton.Get()) extra->Init(this);
    if (UnlockProgressBar* bar = unlockProgressBar.Get()) bar->Init(claimToolPopup.Get());
    engine::Ref<UnlockToolScreen> self(this);
    if (engine::Button* b = continueButton.Get())
        b->OnClick().AddListener([self] {
            if (UnlockToolScreen* s = self.Get()) s->ProceedToANextSession();
        });
}

void UnlockToolScreen::Show(int lastAddedStars, int lastAddedExtraStars) {
    TryToInit();
    const int final = CurrentStarsAmount();
    // With 12 stars now, 3 added and 2 extra, the bar runs from 7 to 12.
    const int start = final - lastAddedStars - lastAddedExtraStars;
    std::shared_ptr<UnlockEntry> previous, current, next;
    if (const GameToolsUnlockController* unlocks = UnlockController()) {
        // The lookup takes start, not final, so the bar begins at the tool that was next before
        // this result, even when the new stars already reach past it.
        current = unlocks->FindNextToolToUnlock(start);
        if (current) {
            previous = unlocks->FindPreviousEntry(current.get());
            next = unlocks->FindNextEntry(current.get());
        } else {
            previous = unlocks->GetLastUnlockEntry();  // null with an empty table: the bar shows no tools
        }
    }
    TriggerStarsTransition();
    if (UnlockProgressBar* bar = unlockProgressBar.Get()) bar->Show(start, final, previous, current, next);
    ShowOwnedTools(previous || current || next);
    SetActive(true, false);
    // Killing the pending turn restarts the delay when the screen is shown again, instead of
    // leaving two turns queued.
    _moveCamera.Kill();
    _moveCamera = engine::Tween::DelayedCall(moveCameraDelay, [] {
                      GameManager* manager = GameManager::Instance();
                      if (!manager || manager->CurrentState() != GameManager::State::Results) return;
                      if (MobileController* controller = MobileController::Instance())
                          if (MobilePlayer* player = controller->Player())
                              if (MobilePlayerCamera* cam = player->Cam()) cam->SmoothSetNewCustomerPose();
                  }).SetLink(GetGameObject());
}

void UnlockToolScreen::ShowOwnedTools(bool barHasTools) {
    engine::GameObject* view = ownedToolsView.Get();
    if (!view) return;
    view->SetActive(!barHasTools);
    if (barHasTools) return;
    const GameToolsUnlockController* unlocks = UnlockController();
    const UnlockToolsRegistry* registry = unlocks ? unlocks->unlockToolsRegistry.get() : nullptr;
    const std::size_t count = registry ? registry->Tools().size() : 0;
    // Icons and registry tools are paired by index. With 5 icons and 3 tools, icons 3 and 4 get no
    // tool and are switched off; tools beyond the last icon are not shown.
    for (std::size_t i = 0; i < ownedToolIcons.size(); ++i) {
        engine::RawImage* icon = ownedToolIcons[i].Get();
        if (!icon) continue;
        const ToolConfig* tool = i < count ? registry->Tools()[i].get() : nullptr;
        icon->GetGameObject()->SetActive(tool && tool->toolIcon);
        if (tool) icon->SetTexture(tool->toolIcon);
    }
}

// Reruns just the button reveal: the bar, the flying stars, the owned tools and the camera turn
// stay as they are.
void UnlockToolScreen::Show() {
    TryToInit();
    SetActive(true, false);
}

void UnlockToolScreen::SetActive(bool isActive, bool /*instant*/) {
    GetGameObject()->SetActive(isActive);
    if (isActive) {
        // ProceedToANextSession leaves this flag set, so each new showing has to clear it or the
        // continue button would stay dead.
        _proceeding = false;
        StartCoroutine(ShowRoutine());
    }
}

void UnlockToolScreen::OnDisabled() {
    // The delayed camera turn and the next customer run only while the screen shows.
    _moveCamera.Kill();
    _nextCustomer.Kill();
}

// The two waits add up: with the default delays the extra-stars offer appears after 2 seconds and
// the continue button after 3. Both are hidden first because an earlier showing may have left them
// visible.
engine::Routine UnlockToolScreen::ShowRoutine() {
    if (ExtraStarsButton* extra = extraStarsButton.Get()) extra->Hide();
    if (engine::Button* b = continueButton.Get()) b->GetGameObject()->SetActive(false);
    SetContinueButtonHolderVisible(true);
    co_await engine::Wait::Seconds(showExtraStarsButtonDelay);
    if (ExtraStarsButton* extra = extraStarsButton.Get()) extra->Show();
    co_await engine::Wait::Seconds(showContinueButtonDelay);
    if (engine::Button* b = continueButton.Get()) b->GetGameObject()->SetActive(true);
}

void UnlockToolScreen::TriggerStarsTransition() {
    StarsTransitionController* transition = StarsTransition();
    UnlockProgressBar* bar = unlockProgressBar.Get();
    if (transition && bar && bar->StarsCounter())
        transition->MoveToFinalPoint(bar->StarsCounter()->ArriveStarsPoint(), bar);
}

// The bar gets the total as it stands at this call, so extra stars have to be credited beforehand
// to be counted.
void UnlockToolScreen::ShowExtraStarsTransition() {
    if (UnlockProgressBar* bar = unlockProgressBar.Get()) bar->ShowExtraStarsTransition(CurrentStarsAmount());
}

void UnlockToolScreen::SetContinueButtonHolderVisible(bool visible) {
    if (engine::GameObject* holder = continueButtonHolder.Get()) holder->SetActive(visible);
}

void UnlockToolScreen::ProceedToANextSession() {
    if (_proceeding) return;  // a second tap must not skip a customer
    _proceeding = true;
    HudServices::PlayClick(true);
    if (MobileUI* ui = MobileUI::Instance())
        if (TransitionScreen* transition = ui->Transition()) transition->Show();
    // The transition screen is already up while this delay runs, so the session changes behind it.
    _nextCustomer.Kill();
    _nextCustomer = engine::Tween::DelayedCall(delayBeforeNextCustomer, [] {
                        GameManager* manager = GameManager::Instance();
                        if (manager && manager->CurrentState() == GameManager::State::Results)
                            manager->SetupNextGameSession();
                    }).SetLink(GetGameObject());
}

}  // namespace Game::Mobile
