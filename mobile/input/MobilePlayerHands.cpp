/*
 * Turns punch and slap inputs into hits by two alternating hands, the first chosen at random.
 * While the hands are hidden an input only brings them into view, and while either is still
 * hitting, further inputs are dropped.
 */
#include "mobile/input/MobilePlayerHands.h"

#include "engine/math/Random.h"
#include "mobile/input/MobileHand.h"

namespace Game::Mobile {

void MobilePlayerHands::OnStarted() { SetVisible(false, true); }

void MobilePlayerHands::SetAreVisible(bool visible) {
    // Listeners hear real changes only, though SetVisible still passes each request on to the
    // hands.
    if (_areVisible == visible) return;
    _areVisible = visible;
    onChangeVisibility.Invoke(visible);
}

bool MobilePlayerHands::AnyHitInprogress() const {
    const MobileHand* l = leftHand.Get();
    const MobileHand* r = rightHand.Get();
    return (l && l->InProgress()) || (r && r->InProgress());
}

void MobilePlayerHands::Punch() { Hit(true); }

void MobilePlayerHands::Slap() { Hit(false); }

void MobilePlayerHands::Hit(bool punch) {
    if (!_areVisible) {
        SetVisible(true, false);
        return;
    }
    if (AnyHitInprogress()) return;
    // A hand is remembered only if it accepted the hit, so after a refusal the turn does not pass
    // on. The input event below is raised either way.
    if (MobileHand* hand = GetNextHitHand(); hand && (punch ? hand->Punch() : hand->Slap())) _lastHitHand = hand;
    onHitInput.Invoke();
}

void MobilePlayerHands::SetVisible(bool isVisible, bool instant) {
    SetAreVisible(isVisible);
    if (MobileHand* l = leftHand.Get()) l->SetVisible(isVisible, instant);
    if (MobileHand* r = rightHand.Get()) r->SetVisible(isVisible, instant);
}

MobileHand* MobilePlayerHands::GetNextHitHand() const {
    const MobileHand* last = _lastHitHand.Get();
    return last ? GetAnotherHand(last) : GetRandomHand();
}

MobileHand* MobilePlayerHands::GetRandomHand() const {
    return engine::Random::Value() < 0.5f ? rightHand.Get() : leftHand.Get();
}

MobileHand* MobilePlayerHands::GetAnotherHand(const MobileHand* hand) const {
    return hand == leftHand.Get() ? rightHand.Get() : leftHand.Get();
}

}  // namespace Game::Mobile
