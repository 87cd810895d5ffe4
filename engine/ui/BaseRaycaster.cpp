/*
 * Keeps each raycaster in the current UI system's list while it is enabled; without a UI system
 * nothing happens.
 */
#include "engine/ui/BaseRaycaster.h"

#include "engine/ui/detail/UiSystem.h"

namespace engine {

void BaseRaycaster::OnEnabled() {
    if (auto* ui = detail::UiSystem::Current()) ui->raycasters.push_back(this);
}

void BaseRaycaster::OnDisabled() {
    if (auto* ui = detail::UiSystem::Current())
        detail::UiSystem::Remove(ui->raycasters, static_cast<BaseRaycaster*>(this));
}

}  // namespace engine
