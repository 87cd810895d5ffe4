/*
 * Starts a delayed hide when the hands are raised and restarts it on each hit input, so the delay
 * counts from the latest of them. Startup connects the listeners, and destruction stops the timer
 * before disconnecting them. A control state other than SceneMode hides the hands without waiting.
 */
#include "mobile/input/MobilePlayerHandsActivator.h"

#include "engine/core/GameObject.h"
#include "mobile/input/ControlState.h"
#include "mobile/input/MobileController.h"
#include "mobile/input/MobilePlayerHands.h"

namespace Game::Mobile {

void MobilePlayerHandsActivator::OnStarted() {
    if (MobileController* controller = MobileController::Instance())
        _controlState = controller->OnControlStateChanged().SubscribeScoped([this](ControlState s) {
            if (s == ControlState::SceneMode) return;
            if (MobilePlayerHands* h = hands.Get()) h->SetVisible(false, false);
        });
    MobilePlayerHands* h = hands.Get();
    if (!h) return;
    // Kept apart from the hands field so that OnDestroyed removes the listeners from the very
    // object they were added to.
    _subscribed = h;
    _visibility = h->OnChangeVisibility().AddListener([this](bool visible) {
        // A hide from elsewhere also cancels the pending one.
        _scheduledHide.Kill();
        if (visible) RescheduleHide();
    });
    _hitInput = h->OnHitInput().AddListener([this] { RescheduleHide(); });
}

void MobilePlayerHandsActivator::OnDestroyed() {
    _scheduledHide.Kill();
    if (MobilePlayerHands* h = _subscribed.Get()) {
        h->OnChangeVisibility().RemoveListener(_visibility);
        h->OnHitInput().RemoveListener(_hitInput);
    }
}

void MobilePlayerHandsActivator::RescheduleHide() {
    _scheduledHide.Kill();
    MobilePlayerHands* h = hands.Get();
    if (!h) return;
    engine::Ref<MobilePlayerHands> target(h);
    _scheduledHide = engine::Tween::DelayedCall(autoHideTime, [target] {
                         if (MobilePlayerHands* t = target.Get()) t->SetVisible(false, false);
                     }).SetLink(h->GetGameObject());
}

}  // namespace Game::Mobile
