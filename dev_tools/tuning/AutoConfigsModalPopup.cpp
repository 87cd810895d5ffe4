/*
 * Runs two overlays of the tuning window by switching their game objects on and off. The
 * confirmation popup rewires its buttons on each Show, so one popup can ask a question and then
 * report the result. The wait popup turns its icon a little each frame.
 */
#include "dev_tools/tuning/AutoConfigsModalPopup.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace DevTools::Tuning {

void AutoConfigsModalPopup::SetupButton(engine::Button* button, std::function<void()> action) {
    if (!button) return;
    // The action of an earlier Show would otherwise still run on the next click.
    button->OnClick().RemoveAllListeners();
    button->GetGameObject()->SetActive(static_cast<bool>(action));
    if (!action) return;
    button->OnClick().AddListener([this, action = std::move(action)] {
        // Hiding comes first, so an action that calls Show again leaves the popup open.
        Hide();
        action();
    });
}

void AutoConfigsModalPopup::Show(const std::string& infoText, std::function<void()> onConfirm,
                                 std::function<void()> onCancel) {
    if (InfoText) InfoText->SetText(infoText);
    SetupButton(ConfirmButton.Get(), std::move(onConfirm));
    SetupButton(CancelButton.Get(), std::move(onCancel));
    GetGameObject()->SetActive(true);
    GetGameObject()->GetTransform()->SetAsLastSibling();
}

void AutoConfigsModalPopup::Hide() { GetGameObject()->SetActive(false); }

void AutoConfigsModalWaitPopup::Show() {
    GetGameObject()->SetActive(true);
    GetGameObject()->GetTransform()->SetAsLastSibling();
}

void AutoConfigsModalWaitPopup::Hide() { GetGameObject()->SetActive(false); }

void AutoConfigsModalWaitPopup::OnFrame() {
    if (!WaitIcon) return;
    // Scaled by frame time: at -100 degrees per second a 0.1 s frame turns the icon by -10
    // degrees.
    WaitIcon->SetLocalRotation(WaitIcon->LocalRotation() *
                               engine::Quaternion::Euler(0.0f, 0.0f, RotationSpeed * engine::Time::DeltaTime()));
}

}  // namespace DevTools::Tuning
