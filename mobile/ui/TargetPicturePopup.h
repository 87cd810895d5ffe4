#pragma once

#include <memory>
#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/ui/Button.h"
#include "mobile/ui/TargetTexturesPanel.h"

namespace engine {
class Texture;
}

namespace Game::Mobile {

/// The enlarged target pictures over the session's HUD. While it is open the undo button is hidden; each close
/// button plays the click and closes it.
class TargetPicturePopup final : public engine::MonoBehaviour {
public:
    engine::Ref<TargetTexturesPanel> targetTexturesPanel;
    std::vector<engine::Ref<engine::Button>> closeButtons;

    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }
    /// Shows or hides the popup's object; the undo button is visible exactly when the popup is not.
    void SetActive(bool isActive);
    /// Hands the pictures to its picture row.
    void SetResultTextures(const std::vector<std::shared_ptr<engine::Texture>>& targetTextures);

    void OnStarted() override;
    void OnDestroyed() override;

    ENGINE_FIELDS(TargetPicturePopup, targetTexturesPanel, closeButtons)

private:
    std::vector<std::pair<engine::Ref<engine::Button>, engine::SubscriptionId>> _clicks;
};

}  // namespace Game::Mobile
