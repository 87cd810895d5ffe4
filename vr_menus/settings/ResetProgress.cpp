/*
 * Swaps the settings panel and the reset warning, and on confirmation resets the three saved
 * records before closing the warning. Both panels are switched through ResetWarningPopup, so one
 * is shown while the other is hidden.
 */
#include "vr_menus/settings/ResetProgress.h"

#include "core/io/Loaders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Game {

void ResetProgress::OnStarted() {
    if (engine::GameObject* popup = resetWarningPopup.Get()) {
        popup->SetActive(false);
        popup->GetTransform()->SetParent(nullptr, true);
    }
}

void ResetProgress::ResetWarningPopup(bool showPopup) {
    if (engine::GameObject* panel = mainSettingsPanel.Get()) panel->SetActive(!showPopup);
    if (engine::GameObject* popup = resetWarningPopup.Get()) popup->SetActive(showPopup);
}

void ResetProgress::ConfirmResetData() {
    IO::Loaders::ResetProgressFile();
    IO::Loaders::ResetUserData();
    IO::Loaders::ResetMetadata();
    ResetWarningPopup(false);
    // The popup is already inactive here, but its transform still gives the place for the effect.
    // If either reference is missing, only the effect is skipped, not the reset.
    engine::GameObject* effect = particleEffect.Get();
    engine::GameObject* popup = resetWarningPopup.Get();
    if (effect && popup)
        engine::Object::Instantiate(effect, popup->GetTransform()->Position(), engine::Quaternion::Identity());
}

}  // namespace Game
