#include "mobile/ui/DebugRateUsButton.h"

#include "engine/io/Log.h"
#include "engine/ui/Button.h"
#include "services_kit/base/AppStoreService.h"
#include "services_kit/core/Navrok.h"

namespace Game::Mobile {

void DebugRateUsButton::OnStarted() {
    if (auto* button = GetComponent<engine::Button>()) button->OnClick().AddListener([this] { OnClick(); });
}

void DebugRateUsButton::OnClick() {
    // The store service exists only once the kit has started; a developer tap before that must not end the game.
    if (!Services::Navrok::Initialized()) {
        engine::Log::Warning("DebugRateUsButton: the services kit is not initialized yet");
        return;
    }
    if (auto store = Services::Navrok::AppStore()) store->ShowRateUsDialog(*this);
}

}  // namespace Game::Mobile
