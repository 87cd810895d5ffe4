/*
 * Turns a click on the play button into a new game session, in two stages. The click shows the
 * transition screen and starts a timed routine, which sets up the session once the delay is over.
 */
#include "mobile/ui/PlayButton.h"

#include "core/session/EnvironmentSwitcher.h"
#include "core/session/GameManager.h"
#include "engine/core/Object.h"
#include "engine/routine/Wait.h"
#include "engine/ui/Button.h"
#include "mobile/ui/HudServices.h"
#include "mobile/ui/MobileUI.h"
#include "mobile/ui/TransitionScreen.h"

namespace Game::Mobile {

void PlayButton::OnStarted() {
    if (engine::Button* b = button.Get()) b->OnClick().AddListener([this] { OnClick(); });
}

void PlayButton::OnClick() {
    const EnvironmentSwitcher* switcher = engine::Object::FindObjectOfType<EnvironmentSwitcher>();
    // Without a switcher in the scene only the flag decides. It is cleared before the routine
    // starts, so a second click during the delay returns here.
    if ((switcher && switcher->SwitchEnvInProgress()) || !_readyForClick) return;
    _readyForClick = false;
    if (MobileUI* ui = MobileUI::Instance())
        if (TransitionScreen* transition = ui->Transition()) transition->Show();
    if (IsActiveAndEnabled()) StartCoroutine(PlayAfterDelay());
    HudServices::PlayClick(true);
}

engine::Routine PlayButton::PlayAfterDelay() {
    // The state is checked after this wait, not at the click, because it can change in between.
    co_await engine::Wait::Seconds(delayBeforePlay);
    DoClickAction();
}

void PlayButton::DoClickAction() {
    GameManager* manager = GameManager::Instance();
    // Only from the lobby: a late call after the state moved on starts nothing.
    if (manager && manager->CurrentState() == GameManager::State::Lobby) manager->SetupNewGameSession();
}

}  // namespace Game::Mobile
