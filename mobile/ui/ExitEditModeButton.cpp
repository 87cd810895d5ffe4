/*
 * Ties one button to the control state and to session progress. The control state decides whether
 * the button's object is active, and the progress view's two events choose which animator trigger
 * is fired. A click raises onClicked, then PlayClick, and last asks the grabber to release the
 * tool. The handlers bound in OnStarted hold a Ref and check it on each call, so a late event
 * finds no dangling pointer.
 */
#include "mobile/ui/ExitEditModeButton.h"

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "mobile/input/MobileController.h"
#include "mobile/tools/MobileGrabber.h"
#include "mobile/ui/HudServices.h"
#include "mobile/ui/PhoneParts.h"
#include "mobile/ui/SessionProgressView.h"

namespace Game::Mobile {

void ExitEditModeButton::OnStarted() {
    engine::Ref<ExitEditModeButton> self(this);
    if (engine::Button* b = button.Get())
        _click = b->OnClick().AddListener([self] {
            if (ExitEditModeButton* e = self.Get()) e->OnClick();
        });
    if (MobileController* controller = MobileController::Instance()) {
        _controlState = controller->OnControlStateChanged().SubscribeScoped([self](ControlState s) {
            if (ExitEditModeButton* e = self.Get()) e->HandleControlState(s);
        });
        // Applied by hand so the button matches the present state without waiting for a change.
        // Outside EditMode this deactivates its own object.
        HandleControlState(controller->CurrentState());
    }
    if (SessionProgressView* view = progressView.Get()) {
        _ready = view->OnReadyForFinish().SubscribeScoped([self] {
            if (ExitEditModeButton* e = self.Get()) e->SetReadyToCompleteLevel(true);
        });
        _notReady = view->OnNotReadyForFinish().SubscribeScoped([self] {
            if (ExitEditModeButton* e = self.Get()) e->SetReadyToCompleteLevel(false);
        });
    }
}

void ExitEditModeButton::OnDestroyed() {
    // The click listener is kept as a plain id and must be removed here; the other three
    // subscriptions are scoped and end with their members.
    if (engine::Button* b = button.Get()) b->OnClick().RemoveListener(_click);
}

void ExitEditModeButton::HandleControlState(ControlState state) {
    SetActive(state == ControlState::EditMode);
    if (state == ControlState::EditMode) {
        SessionProgressView* view = progressView.Get();
        // On EditMode the look is set again from the view's present value, after the object was
        // made active. With no view it counts as not ready.
        SetReadyToCompleteLevel(view && view->ReadyForFinish());
    }
}

void ExitEditModeButton::SetActive(bool active) { GetGameObject()->SetActive(active); }

void ExitEditModeButton::SetReadyToCompleteLevel(bool ready) {
    if (engine::Animator* a = stateAnimator.Get()) a->SetTrigger(ready ? DoneTrigger : NotDoneTrigger);
}

void ExitEditModeButton::OnClick() {
    onClicked.Invoke();
    HudServices::PlayClick(true);
    if (MobileGrabber* grabber = PhoneParts::Grabber()) grabber->TryToRelease(true);
}

}  // namespace Game::Mobile
