/*
 * Binds three toggles to the settings held by GlobalManager and lets the close and environment
 * buttons hide the screen. The closing listeners are attached at start, while the toggles wait
 * until the global manager is ready, since their first values come from it. Showing and hiding
 * only change root's active flag.
 */
#include "mobile/ui/SettingsScreen.h"

#include "core/shell/GlobalManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "mobile/ui/HudServices.h"
#include "mobile/ui/SwitchEnvironmentButton.h"

namespace Game::Mobile {

void SettingsScreen::OnStarted() {
    if (GlobalManager* global = GlobalManager::Instance()) {
        engine::Ref<SettingsScreen> self(this);
        global->RunWhenReady([self] {
            // The manager may become ready after the screen is gone, hence the Ref check.
            if (SettingsScreen* screen = self.Get()) screen->Initialize();
        });
    }
    for (auto& ref : closeButtons)
        if (engine::Button* button = ref.Get())
            button->OnClick().AddListener([this] {
                HudServices::PlayClick(true);
                Hide();
            });
    for (SwitchEnvironmentButton* env : GetComponentsInChildren<SwitchEnvironmentButton>(true))
        env->OnSwitchStart().AddListener([this] { Hide(); });
}

void SettingsScreen::Initialize() {
    GlobalManager* global = GlobalManager::Instance();
    if (!global) return;
    // The toggles take the saved values before any listener is attached, so this changes no setting.
    struct Binding {
        engine::Toggle* toggle;
        bool value;
        // The setter as a member pointer, which lets one loop bind all three toggles.
        void (GlobalManager::*set)(bool);
    };
    const Binding bindings[] = {{musicToggle.Get(), global->MusicActive(), &GlobalManager::SetMusicActive},
                                {soundsToggle.Get(), global->SoundsActive(), &GlobalManager::SetSoundsActive},
                                {hapticToggle.Get(), global->HapticActive(), &GlobalManager::SetHapticActive}};
    for (const Binding& b : bindings) {
        // A toggle that is not set is skipped and the others are still bound.
        if (!b.toggle) continue;
        b.toggle->SetIsOnWithoutNotify(b.value);
        // Copies the setter out of b, because the bindings array no longer exists when the player
        // flips a toggle later.
        b.toggle->OnValueChanged().AddListener([set = b.set](bool v) {
            if (GlobalManager* g = GlobalManager::Instance()) (g->*set)(v);
            HudServices::PlayClick(true);
        });
    }
}

void SettingsScreen::SetActive(bool isActive) {
    if (engine::GameObject* r = root.Get()) r->SetActive(isActive);
}

bool SettingsScreen::IsShown() const {
    const engine::GameObject* r = root.Get();
    return r && r->ActiveSelf();
}

}  // namespace Game::Mobile
