/*
 * Applies a strategy to its object once: destroy it, hide it or move it by the displacement.
 * OnStarted leaves the chapter check to the global manager while that is not ready, and
 * _wasActivated turns later activations into no-ops.
 */
#include "dreads/stem/HiddenDreadChapterHandler.h"

#include <stdexcept>
#include <string>

#include "core/shell/GlobalManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Game {

void HiddenDreadChapterHandler::OnStarted() {
    if (GlobalManager::IsReady()) return;
    if (GlobalManager* manager = GlobalManager::Instance()) {
        // The handler may be destroyed before the manager is ready; Get then gives null and the
        // check is dropped.
        engine::Ref<HiddenDreadChapterHandler> self = this;
        manager->RunWhenReady([self] {
            if (HiddenDreadChapterHandler* handler = self.Get()) handler->CheckAndHandleHiddenDreadChapter();
        });
    }
}

void HiddenDreadChapterHandler::OnEnabled() {
    // Hidden once, hidden for good: enabling the object again hides it once more.
    if (_wasActivated && strategy == Strategy::Hide) GetGameObject()->SetActive(false);
}

void HiddenDreadChapterHandler::TryActivateStrategy() {
    if (_wasActivated) return;
    // Set before acting, so a repeated call cannot move the object by the displacement twice.
    _wasActivated = true;
    switch (strategy) {
        case Strategy::Destroy: engine::Object::Destroy(GetGameObject()); return;
        case Strategy::Hide: GetGameObject()->SetActive(false); return;
        case Strategy::Displace:
            GetTransform()->SetPosition(GetTransform()->Position() + displacement);
            return;
    }
    // Reached by a strategy value outside the three cases.
    throw std::out_of_range("strategy: " + std::to_string(static_cast<int>(strategy)));
}

}  // namespace Game
