/*
 * Gives feedback when an item becomes a hand's closest candidate. HoverFeedbackEvents receives the
 * framework's hooks, calls the base class and forwards the hand to a HoverFeedback found among its
 * children, which plays only if the item is visible.
 */
#include "customer_work/feedback/HoverFeedback.h"

namespace Game {

bool HoverFeedback::Visible() {
    // Without a visibility test the item counts as seen.
    VisibilityState* state = visibilityState.Get();
    return !state || state->IsVisible();
}

void HoverFeedback::OnBecomesClosestGrabbable(Voq::ControllerHand hand) {
    if (!Visible()) return;
    if (HapticFeedback* haptic = hapticFeedback.Get()) haptic->Play(hand);
}

void HoverFeedback::OnBecomesClosestRemoteGrabbable(Voq::ControllerHand hand) {
    if (!Visible()) return;
    if (HapticFeedback* haptic = hapticFeedback.Get()) haptic->Play(hand);
    // Only the remote candidate also gets a sound; the near one gets the pulse alone.
    if (RandomAudioPlayer* audio = audioFeedback.Get()) audio->Play();
}

HoverFeedback* HoverFeedbackEvents::Feedback() {
    // The lookup is cached once it succeeds; until then each hook searches again, so a child added
    // later is still found.
    if (!_hoverFeedback) _hoverFeedback = GetComponentInChildren<HoverFeedback>();
    return _hoverFeedback.Get();
}

void HoverFeedbackEvents::OnBecomesClosestGrabbable(Voq::ControllerHand hand) {
    GrabbableEvents::OnBecomesClosestGrabbable(hand);
    if (HoverFeedback* feedback = Feedback()) feedback->OnBecomesClosestGrabbable(hand);
}

void HoverFeedbackEvents::OnBecomesClosestRemoteGrabbable(Voq::ControllerHand hand) {
    GrabbableEvents::OnBecomesClosestRemoteGrabbable(hand);
    if (HoverFeedback* feedback = Feedback()) feedback->OnBecomesClosestRemoteGrabbable(hand);
}

}  // namespace Game
