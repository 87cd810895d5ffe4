#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/SerializedEvent.h"

namespace Game::Mobile {

class FinishSessionPopup;

/// The HUD's finish button (on the target-picture panel): opens the confirmation popup, unless the environment is
/// being switched or the rotate-camera or pick-tool tutorial runs.
class FinishSessionButton : public engine::MonoBehaviour {
public:
    /// The HUD's confirmation popup (set by the gameplay screen or in content).
    engine::Ref<FinishSessionPopup> confirmationPopup;

    FinishSessionPopup* ConfirmationPopup() const { return confirmationPopup.Get(); }
    /// Raised after each accepted click.
    engine::SerializedEvent<>& OnClicked() { return onClicked; }
    engine::SerializedEvent<> onClicked;

    void HandleClick();
    /// Shows or hides the button's object.
    void SetActive(bool active);

    void OnStarted() override;
    void OnDestroyed() override;

    ENGINE_FIELDS(FinishSessionButton, confirmationPopup)

private:
    engine::SubscriptionId _click = 0;
};

}  // namespace Game::Mobile
