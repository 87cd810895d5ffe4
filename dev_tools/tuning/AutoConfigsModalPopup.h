#pragma once

#include <functional>
#include <string>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace DevTools::Tuning {

/// The tuning window's confirmation popup: a text with a confirm and a cancel button.
class AutoConfigsModalPopup : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Text> InfoText;         ///< authored
    engine::Ref<engine::Button> ConfirmButton;  ///< authored
    engine::Ref<engine::Button> CancelButton;   ///< authored

    /// Shows the text; each button is shown only when it has an action, and a click hides the popup and then runs
    /// the action.
    void Show(const std::string& infoText, std::function<void()> onConfirm, std::function<void()> onCancel);
    /// Hides the popup.
    void Hide();

    ENGINE_FIELDS(AutoConfigsModalPopup, InfoText, ConfirmButton, CancelButton)

private:
    void SetupButton(engine::Button* button, std::function<void()> action);
};

/// The tuning window's wait popup: an icon that turns while a transfer runs.
class AutoConfigsModalWaitPopup : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> WaitIcon;  ///< authored
    float RotationSpeed = -100.0f;            ///< degrees per second

    void Show();
    void Hide();
    void OnFrame() override;

    ENGINE_FIELDS(AutoConfigsModalWaitPopup, WaitIcon, RotationSpeed)
};

}  // namespace DevTools::Tuning
