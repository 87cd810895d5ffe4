/*
 * Connects a UI button's click to opening the settings screen, then raises onClick for outside
 * listeners.
 */
#include "mobile/ui/SettingsButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "mobile/ui/HudServices.h"
#include "mobile/ui/MobileUI.h"
#include "mobile/ui/SettingsScreen.h"

namespace Game::Mobile {

void SettingsButton::OnStarted() {
    if (engine::Button* b = button.Get()) b->OnClick().AddListener([this] { OnClick(); });
}

void SettingsButton::OnClick() {
    // Without a MobileUI or a settings screen nothing opens, but the click and the event still
    // follow.
    if (MobileUI* ui = MobileUI::Instance())
        if (SettingsScreen* settings = ui->Settings()) settings->Show();
    HudServices::PlayClick(true);
    onClick.Invoke();
}

void SettingsButton::SetActive(bool isActive) { GetGameObject()->SetActive(isActive); }

}  // namespace Game::Mobile
