/*
 * Answers a stored callback with false or true when cancel or complete is pressed, then hides and
 * resets the screen.
 */
#include "mobile/ui/DebugAdsScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Game::Mobile {

void DebugAdsScreen::OnStarted() {
    if (engine::Button* b = cancelButton.Get()) b->OnClick().AddListener([this] { Finish(false); });
    if (engine::Button* b = completeButton.Get()) b->OnClick().AddListener([this] { Finish(true); });
}

void DebugAdsScreen::Finish(bool success) {
    // Taken first: one answer per request, and the callback may set the next one.
    auto callback = std::move(_onCompleteCallback);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly; a later
    // press then finds no callback and only hides the screen.
    _onCompleteCallback = nullptr;
    if (callback) callback(success);
    Hide();
}

void DebugAdsScreen::Hide() {
    _adsAction.Kill();
    GetGameObject()->SetActive(false);
    if (engine::Image* fill = fillProgressImage.Get()) fill->SetFillAmount(0.0f);
    if (engine::Button* b = completeButton.Get()) b->SetInteractable(false);
}

}  // namespace Game::Mobile
