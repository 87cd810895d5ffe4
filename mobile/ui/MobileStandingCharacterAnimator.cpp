/*
 * Runs a self-renewing wave: PlayWaveAnimation triggers the customer's preview animation and
 * schedules its own next call, while SetAnimationActive starts or stops that chain as the game
 * enters or leaves NewCustomer. Init comes first, because it supplies both the customer and the
 * subscription.
 */
#include "mobile/ui/MobileStandingCharacterAnimator.h"

#include "core/customers/StandingCharacter.h"
#include "core/utils/CoroutineUtils.h"

namespace Game::Mobile {

void MobileStandingCharacterAnimator::Init(StandingCharacter* standingCharacter) {
    _standingCharacter = engine::Ref<StandingCharacter>(standingCharacter);
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    engine::Ref<MobileStandingCharacterAnimator> self(this);
    _gameState = manager->OnGameStateChanged().SubscribeScoped([self](GameManager::State s) {
        if (auto* animator = self.Get()) animator->SetAnimationActive(s == GameManager::State::NewCustomer);
    });
    // The subscription reports only later changes, so a customer who arrives when NewCustomer is
    // already current gets the first wave from this call.
    SetAnimationActive(manager->CurrentState() == GameManager::State::NewCustomer);
}

void MobileStandingCharacterAnimator::SetAnimationActive(bool active) {
    if (active) {
        PlayWaveAnimation();
        return;
    }
    if (_cycledAnimation.IsRunning()) StopCoroutine(_cycledAnimation);
    _cycledAnimation = {};
}

void MobileStandingCharacterAnimator::PlayWaveAnimation() {
    // Dropping the pending wave keeps a single chain: with a 10 s period, a second call at 4 s
    // moves the next wave to 14 s.
    if (_cycledAnimation.IsRunning()) StopCoroutine(_cycledAnimation);
    if (StandingCharacter* standing = _standingCharacter.Get()) standing->PlayPreviewAnimation();
    // Nothing is scheduled while this component is inactive.
    if (!IsActiveAndEnabled()) return;
    engine::Ref<MobileStandingCharacterAnimator> self(this);
    _cycledAnimation = CoroutineUtils::InvokeDelayed(this, repeatWaveAnimationTime, [self] {
        if (auto* animator = self.Get()) animator->PlayWaveAnimation();
    });
}

void MobileStandingCharacterAnimator::OnDestroyed() { _gameState.Reset(); }

}  // namespace Game::Mobile
