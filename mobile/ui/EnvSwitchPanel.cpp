#include "mobile/ui/EnvSwitchPanel.h"

#include "core/shell/GlobalManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Game::Mobile {

void EnvSwitchPanel::OnStarted() {
    GetGameObject()->SetActive(false);
    GlobalManager* global = GlobalManager::Instance();
    if (!global) return;
    // The wait runs on the global manager: this panel is inactive meanwhile, and its own routines would not run.
    engine::Ref<engine::GameObject> panel(GetGameObject());
    global->RunWhenReady([panel] {
        if (engine::GameObject* go = panel.Get()) go->SetActive(true);
    });
}

}  // namespace Game::Mobile
