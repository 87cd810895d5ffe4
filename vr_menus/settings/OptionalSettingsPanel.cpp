/*
 * Hides two settings objects: the panel waits in a coroutine for the GlobalManager, the id text
 * goes as soon as it is enabled.
 */
#include "vr_menus/settings/OptionalSettingsPanel.h"

#include "core/shell/GlobalManager.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Wait.h"

namespace Game {

engine::Routine OptionalSettingsPanel::HideWhenReady() {
    co_await engine::Wait::Until([] { return GlobalManager::IsReady(); });
    GetGameObject()->SetActive(false);
}

void DeviceIdfaText::OnEnabled() { GetGameObject()->SetActive(false); }

}  // namespace Game
