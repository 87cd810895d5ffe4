/*
 * Runs the confirmation from opening to the end of the session. SetActive(true) rearms confirm and
 * prepares the session for its end; Confirm then ends it directly or through the interstitial's
 * callback, and EndSession hides the popup. _confirmed spans that whole path, so a repeated tap
 * does nothing.
 */
#include "mobile/ui/FinishSessionPopup.h"

#include <string>

#include "core/session/GameManager.h"
#include "core/shell/GlobalManager.h"
#include "core/shell/HairGameConfig.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "mobile/ui/HudServices.h"

namespace Game::Mobile {

std::shared_ptr<HairGameConfig> FinishSessionPopup::RemoteConfig() const {
    GlobalManager* global = GlobalManager::Instance();
    return global ? global->RemoteConfig() : nullptr;
}

void FinishSessionPopup::OnStarted() { Bind(); }

void FinishSessionPopup::Bind() {
    // OnStarted and SetActive both lead here. A second pass would add the listeners twice and
    // overwrite the ids that OnDestroyed needs to remove the first ones.
    if (_bound) return;
    _bound = true;
    engine::Ref<FinishSessionPopup> self(this);
    auto listen = [&](engine::Ref<engine::Button>& button, void (FinishSessionPopup::*handler)()) {
        engine::Button* b = button.Get();
        // A button that is not set gets id 0 and no listener.
        return b ? b->OnClick().AddListener([self, handler] {
            if (FinishSessionPopup* popup = self.Get()) (popup->*handler)();
        })
                 : engine::SubscriptionId{0};
    };
    _confirmClick = listen(confirmButton, &FinishSessionPopup::Confirm);
    _cancelClick = listen(cancelButton, &FinishSessionPopup::Cancel);
    _closeClick = listen(closePopupButton, &FinishSessionPopup::Cancel);
}

void FinishSessionPopup::OnDestroyed() {
    if (engine::Button* b = confirmButton.Get()) b->OnClick().RemoveListener(_confirmClick);
    if (engine::Button* b = cancelButton.Get()) b->OnClick().RemoveListener(_cancelClick);
    if (engine::Button* b = closePopupButton.Get()) b->OnClick().RemoveListener(_closeClick);
}

void FinishSessionPopup::SetActive(bool active) {
    GetGameObject()->SetActive(active);
    if (!active) return;
    Bind();  // a popup authored hidden starts only now
    _confirmed = false;
    if (engine::Button* b = confirmButton.Get()) b->SetInteractable(true);
    if (GameManager* manager = GameManager::Instance()) manager->PrepareToSessionEnd();
}

void FinishSessionPopup::Confirm() {
    // A second tap while the interstitial runs must not request another one or end the session twice.
    if (_confirmed) return;
    _confirmed = true;
    if (engine::Button* b = confirmButton.Get()) b->SetInteractable(false);
    HudServices::PlayClick(true);
    const auto config = RemoteConfig();
    // With no config the switch counts as off, and the session ends without an advertisement.
    if (!config || !config->gameAd.interstitialOnPreComplete) {
        EndSession();
        return;
    }
    engine::Ref<FinishSessionPopup> self(this);
    // Shown or not, the session ends: the callback comes also when no advertisement could be shown.
    HudServices::ShowInterstitial(std::string(PreCompletePlacement), [self](bool) {
        // The popup may be gone when the answer comes. The session must end all the same, so the
        // manager is then called directly.
        if (FinishSessionPopup* popup = self.Get())
            popup->EndSession();
        else if (GameManager* manager = GameManager::Instance())
            manager->EndGameSession();
    });
}

void FinishSessionPopup::Cancel() {
    SetActive(false);
    HudServices::PlayClick(true);
}

void FinishSessionPopup::EndSession() {
    if (GameManager* manager = GameManager::Instance()) manager->EndGameSession();
    // Hiding returns early in SetActive, so _confirmed stays true until the next opening.
    SetActive(false);
}

}  // namespace Game::Mobile
