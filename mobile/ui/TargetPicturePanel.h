#pragma once

#include <memory>
#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/ui/Button.h"
#include "mobile/input/ControlState.h"
#include "mobile/ui/FinishSessionButton.h"
#include "mobile/ui/SessionProgressView.h"
#include "mobile/ui/TargetPicturePopup.h"
#include "mobile/ui/TargetTexturesPanel.h"

namespace engine {
class Texture;
}

namespace Game::Mobile {

/// The HUD's small target pictures with the match bar and the finish button: the finish button shows in every control
/// state but EditMode, and the enlarge button opens the enlarged pictures.
class TargetPicturePanel final : public engine::MonoBehaviour {
public:
    engine::Ref<TargetTexturesPanel> targetTexturesPanel;
    engine::Ref<Mobile::FinishSessionButton> finishSessionButton;
    engine::Ref<SessionProgressView> progressView;
    engine::Ref<engine::Button> enlargeButton;
    /// The popup the enlarge button opens (the HUD's when unset).
    engine::Ref<TargetPicturePopup> targetPicturePopup;

    SessionProgressView* ProgressView() const { return progressView.Get(); }
    Mobile::FinishSessionButton* FinishSessionButton() const { return finishSessionButton.Get(); }

    /// The finish button is shown exactly outside EditMode.
    void OnControlStateChanged(ControlState newState);
    /// Hands the pictures to its picture row.
    void SetResultTextures(const std::vector<std::shared_ptr<engine::Texture>>& targetTextures);
    /// Opens the popup.
    void Enlarge();

    void OnStarted() override;
    void OnDestroyed() override;

    ENGINE_FIELDS(TargetPicturePanel, targetTexturesPanel, finishSessionButton, progressView, enlargeButton,
                  targetPicturePopup)

private:
    engine::ScopedSubscription _controlState;
    engine::SubscriptionId _click = 0;
};

}  // namespace Game::Mobile
