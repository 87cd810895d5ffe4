/*
 * Rotates the roller about its own right axis by speed times frame time while the flag is set;
 * every SetIsActive call raises its event, even one that repeats the current state.
 */
#include "customer_work/tattoo/TattooDirtCleanerAnimator.h"

#include "engine/core/Time.h"

namespace Game {

void TattooDirtCleanerAnimator::SetIsActive(bool active) {
    _isActive = active;
    if (active)
        onActivation.Invoke();
    else
        onDeactivation.Invoke();
}

void TattooDirtCleanerAnimator::OnFrame() {
    engine::Transform* r = roll.Get();
    if (!_isActive || !r) return;
    r->Rotate(r->Right(), rollRotationSpeed * engine::Time::DeltaTime(), engine::Space::World);
}

}  // namespace Game
