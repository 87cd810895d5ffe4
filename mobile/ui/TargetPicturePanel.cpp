/*
 * Passes events between the HUD panel's references and the rest of the UI: control-state reports
 * toggle the finish button, a click on the enlarge button opens a popup, and textures go down to
 * the picture row. The subscriptions are made in OnStarted; the click listener is removed by hand
 * in OnDestroyed, while the control-state one is held by a scoped member. References are resolved
 * and tested at the moment of use, so an unset one turns its action into a no-op.
 */
#include "mobile/ui/TargetPicturePanel.h"

#include "engine/ui/Button.h"
#include "mobile/ui/FinishSessionButton.h"
#include "mobile/ui/GameplayUI.h"
#include "mobile/ui/MobileUI.h"
#include "mobile/ui/TargetPicturePopup.h"
#include "mobile/ui/TargetTexturesPanel.h"

namespace Game::Mobile {

void TargetPicturePanel::OnStarted() {
    // The phone controller's reports reach the screens through the UI registry.
    if (MobileUI* ui = MobileUI::Instance())
        _controlState =
                ui->OnControlStateChanged().SubscribeScoped([this](ControlState s) { OnControlStateChanged(s); });
    // Applies the state already in force, so the finish button is right before any report arrives
    // and also when there is no UI to subscribe to.
    OnControlStateChanged(MobileUI::CurrentControlStateOrScene());
    if (engine::Button* button = enlargeButton.Get()) {
        engine::Ref<TargetPicturePanel> self(this);
        _click = button->OnClick().AddListener([self] {
            if (TargetPicturePanel* panel = self.Get()) panel->Enlarge();
        });
    }
}

void TargetPicturePanel::OnDestroyed() {
    if (engine::Button* button = enlargeButton.Get()) button->OnClick().RemoveListener(_click);
}

void TargetPicturePanel::OnControlStateChanged(ControlState newState) {
    if (Mobile::FinishSessionButton* button = finishSessionButton.Get())
        button->SetActive(newState != ControlState::EditMode);
}

void TargetPicturePanel::SetResultTextures(const std::vector<std::shared_ptr<engine::Texture>>& targetTextures) {
    if (TargetTexturesPanel* panel = targetTexturesPanel.Get()) panel->SetResultTextures(targetTextures);
}

void TargetPicturePanel::Enlarge() {
    TargetPicturePopup* popup = targetPicturePopup.Get();
    if (!popup)
        if (MobileUI* ui = MobileUI::Instance())
            if (GameplayUI* hud = ui->GameplayUi()) popup = hud->TargetPicturePopupView();
    if (popup) popup->SetActive(true);
}

}  // namespace Game::Mobile
