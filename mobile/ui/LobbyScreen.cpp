/*
 * Activates the lobby object at once, but its two buttons only after a coroutine has seen the
 * global manager ready.
 */
#include "mobile/ui/LobbyScreen.h"

#include "core/shell/GlobalManager.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Wait.h"

namespace Game::Mobile {

void LobbyScreen::SetActive(bool isActive) {
    GetGameObject()->SetActive(isActive);
    if (isActive)
        StartCoroutine(Show());
    else
        SetButtonsActive(false);
}

engine::Routine LobbyScreen::Show() {
    co_await engine::Wait::Until([] { return GlobalManager::IsReady(); });
    SetButtonsActive(true);
}

void LobbyScreen::SetButtonsActive(bool active) {
    if (engine::GameObject* play = playButton.Get()) play->SetActive(active);
    if (engine::GameObject* settings = settingsButton.Get()) settings->SetActive(active);
}

void LobbyScreen::DebugShow() {
    // Hiding first turns the buttons off, so the wait in Show decides again when they return.
    SetActive(false);
    SetActive(true);
}

}  // namespace Game::Mobile
