/*
 * On a click, asks the scene's EnvironmentSwitcher to change to envIndex; if there is none or it
 * cannot switch now, the click has no effect, not even a sound.
 */
#include "mobile/ui/SwitchEnvironmentButton.h"

#include "core/session/EnvironmentSwitcher.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "mobile/ui/HudServices.h"

namespace Game::Mobile {

void SwitchEnvironmentButton::OnStarted() {
    if (engine::Button* b = button.Get()) b->OnClick().AddListener([this] { TryToSwitch(); });
}

void SwitchEnvironmentButton::TryToSwitch() {
    EnvironmentSwitcher* switcher = engine::Object::FindObjectOfType<EnvironmentSwitcher>();
    if (!switcher || !switcher->CanSwitch()) return;
    HudServices::PlayClick(true);
    switcher->SwitchToEnvironment(envIndex);
    onSwitchStart.Invoke();
}

}  // namespace Game::Mobile
