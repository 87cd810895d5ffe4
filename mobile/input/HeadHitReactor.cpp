/*
 * Gates the colliders entering the head by time and by hitter, then plays the sound, dazes the
 * character and finally tells the hitter.
 */
#include "mobile/input/HeadHitReactor.h"

#include "core/customers/CharacterBase.h"
#include "core/customers/CharacterEyes.h"
#include "customer_work/feedback/RandomAudioPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "mobile/input/IHeadHitter.h"

namespace Game::Mobile {

void HeadHitReactor::OnCreated() { _character = GetComponentInParent<CharacterBase>(true); }

void HeadHitReactor::OnEnabled() { _lastSlapTime = 0.0f; }

void HeadHitReactor::HandleHit(engine::Collider& other) {
    const float now = engine::Time::Now();
    // Rejected colliders leave the timestamp alone, so the wait counts from the last accepted hit:
    // at 0.35, a hit at 1.0 blocks one at 1.3 but not one at 1.4.
    if (now - _lastSlapTime < timeThreshold) return;
    IHeadHitter* hitter = other.GetGameObject()->GetComponent<IHeadHitter>();
    if (!hitter || !hitter->IsActive()) return;
    if (RandomAudioPlayer* sfx = hitSfx.Get()) sfx->Play(hitter->HitSounds());
    _lastSlapTime = now;
    if (CharacterBase* character = _character.Get())
        if (CharacterEyes* eyes = character->Eyes()) eyes->Daze(hitter->ShouldCry());
    hitter->OnHit(other);
}

}  // namespace Game::Mobile
