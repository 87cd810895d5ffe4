/*
 * Hides the screen and its camera controls at start, and connects its buttons to handlers that do
 * nothing.
 */
#include "mobile/ui/BetterLookScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "mobile/ui/CameraBetterLookScreenControls.h"

namespace Game::Mobile {

void BetterLookScreen::OnStarted() {
    // Deactivating the object does not end this call, so the listeners are still added.
    Hide();
    if (engine::Button* b = noThanksButton.Get()) b->OnClick().AddListener([this] { HandleNoThanks(); });
    if (engine::Button* b = acceptOfferButton.Get()) b->OnClick().AddListener([this] { HandleAcceptOffer(); });
}

void BetterLookScreen::Hide() {
    GetGameObject()->SetActive(false);
    if (CameraBetterLookScreenControls* controls = cameraControls.Get()) controls->OnHide();
}

}  // namespace Game::Mobile
