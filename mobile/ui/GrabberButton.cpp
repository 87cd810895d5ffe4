/*
 * Turns the grabber's state into what the button shows, and a click into a grab. The state
 * controller's event, the first read in OnStarted and RefreshState all end in SetState, which
 * switches the two views and the whole object. Clicks go the other way: OnClick reads the state
 * afresh and, if it is ReadyForGrab, TryToGrab hands the hovered target to the grabber.
 */
#include "mobile/ui/GrabberButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "mobile/tools/MobileGrabber.h"
#include "mobile/ui/ControlButtonView.h"
#include "mobile/ui/PhoneParts.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/GrabbablesInTrigger.h"

namespace Game::Mobile {

MobileGrabber* GrabberButton::Grabber() { return PhoneParts::Grabber(); }

void GrabberButton::OnStarted() {
    SetState(MobileGrabberState::Idle);
    engine::Ref<GrabberButton> self(this);
    if (ControlButtonView* view = controlButtonReadyToGrab.Get())
        if (engine::Button* b = view->Button())
            _click = b->OnClick().AddListener([self] {
                if (GrabberButton* g = self.Get()) g->OnClick();
            });
    MobileGrabber* grabber = Grabber();
    if (MobileGrabberStateController* state = grabber ? grabber->State() : nullptr) {
        _grabberState = state->OnStateChanged().SubscribeScoped([self](MobileGrabberState s) {
            if (GrabberButton* g = self.Get()) g->SetState(s);
        });
        // Applies the state reached before subscribing, so the button need not wait for the next
        // change to leave the Idle look set above.
        SetState(state->CurrentState());
    }
}

void GrabberButton::OnDestroyed() {
    // The click listener is held by a plain id and must be removed by hand, unlike _grabberState,
    // which is a scoped subscription.
    if (ControlButtonView* view = controlButtonReadyToGrab.Get())
        if (engine::Button* b = view->Button()) b->OnClick().RemoveListener(_click);
}

bool GrabberButton::AnyConflictButtonVisible() const {
    for (const auto* button : {&wearPropButton, &throwPropButton, &unlockWithAdsButton})
        if (engine::GameObject* go = button->Get(); go && go->ActiveSelf()) return true;
    return false;
}

void GrabberButton::SetState(MobileGrabberState state) {
    auto show = [](const engine::Ref<ControlButtonView>& view, bool active) {
        if (ControlButtonView* v = view.Get()) v->SetActive(active);
    };
    switch (state) {
        case MobileGrabberState::Idle:
        case MobileGrabberState::ReadyForGrab: {
            // Conflicts are looked at only when a state is applied, so a prop button that shows or
            // hides later has no effect until RefreshState runs. In ReadyForGrab with the throw
            // button up, this object goes inactive while controlButtonReadyToGrab is still set
            // active.
            GetGameObject()->SetActive(!AnyConflictButtonVisible());
            const bool ready = state == MobileGrabberState::ReadyForGrab;
            show(controlButtonInactive, !ready);
            show(controlButtonReadyToGrab, ready);
            break;
        }
        case MobileGrabberState::ToolGrabbed:
            GetGameObject()->SetActive(false);
            break;
        default:
            break;
    }
}

void GrabberButton::RefreshState() {
    MobileGrabber* grabber = Grabber();
    if (MobileGrabberStateController* state = grabber ? grabber->State() : nullptr) SetState(state->CurrentState());
}

void GrabberButton::OnClick() {
    MobileGrabber* grabber = Grabber();
    MobileGrabberStateController* state = grabber ? grabber->State() : nullptr;
    if (state && state->CurrentState() == MobileGrabberState::ReadyForGrab) TryToGrab();
}

void GrabberButton::TryToGrab() {
    MobileGrabber* grabber = Grabber();
    Voq::GrabbablesInTrigger* hovered = grabber ? grabber->GrabbablesInTrigger() : nullptr;
    // A non-null target implies a non-null grabber, since hovered is null without one.
    if (Voq::Grabbable* target = hovered ? hovered->ClosestRemoteGrabbable.Get() : nullptr) grabber->TryToGrab(target);
}

}  // namespace Game::Mobile
