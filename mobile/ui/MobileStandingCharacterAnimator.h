#pragma once

#include "core/session/GameManager.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/routine/Coroutine.h"

namespace Game {
class StandingCharacter;
}

namespace Game::Mobile {

/// Makes the waiting customer wave every repeatWaveAnimationTime seconds while the new-customer card is shown.
class MobileStandingCharacterAnimator : public engine::MonoBehaviour {
public:
    float repeatWaveAnimationTime = 10.0f;

    /// Keeps the customer and follows the game state (waving in NewCustomer).
    void Init(StandingCharacter* standingCharacter);
    void SetAnimationActive(bool active);
    /// Waves now and schedules the next wave.
    void PlayWaveAnimation();
    bool IsWaving() const { return _cycledAnimation.IsRunning(); }

    void OnDestroyed() override;

    ENGINE_FIELDS(MobileStandingCharacterAnimator, repeatWaveAnimationTime)

private:
    engine::Ref<StandingCharacter> _standingCharacter;
    engine::Coroutine _cycledAnimation;
    engine::ScopedSubscription _gameState;
};

}  // namespace Game::Mobile
