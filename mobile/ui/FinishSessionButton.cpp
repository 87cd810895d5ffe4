/*
 * Turns a click on the Button of the same object into opening the confirmation popup. A click
 * during an environment switch or a blocking tutorial is dropped whole: no popup, no PlayClick, no
 * onClicked.
 */
#include "mobile/ui/FinishSessionButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "mobile/ui/FinishSessionPopup.h"
#include "mobile/ui/HudServices.h"

namespace Game::Mobile {

void FinishSessionButton::OnStarted() {
    if (engine::Button* button = GetComponent<engine::Button>()) {
        engine::Ref<FinishSessionButton> self(this);
        _click = button->OnClick().AddListener([self] {
            if (FinishSessionButton* b = self.Get()) b->HandleClick();
        });
    }
}

void FinishSessionButton::OnDestroyed() {
    if (engine::Button* button = GetComponent<engine::Button>()) button->OnClick().RemoveListener(_click);
}

void FinishSessionButton::HandleClick() {
    if (HudServices::EnvironmentSwitchInProgress()) return;
    if (HudServices::FinishBlockedByTutorial()) return;
    // A missing popup does not reject the click: PlayClick and onClicked still follow, since the
    // two checks above alone decide.
    if (FinishSessionPopup* popup = ConfirmationPopup()) popup->SetActive(true);
    HudServices::PlayClick(true);
    onClicked.Invoke();
}

void FinishSessionButton::SetActive(bool active) { GetGameObject()->SetActive(active); }

}  // namespace Game::Mobile
