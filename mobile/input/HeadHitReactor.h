#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

namespace Game {
class CharacterBase;
class RandomAudioPlayer;
}  // namespace Game

namespace Game::Mobile {

/// The customer's head trigger: an active head hitter flying in plays its hit sound and dazes the customer, at most
/// once per timeThreshold seconds of game time.
class HeadHitReactor final : public engine::MonoBehaviour {
public:
    engine::Ref<RandomAudioPlayer> hitSfx;
    float timeThreshold = 0.35f;  ///< seconds between two accepted hits

    /// The customer among the parents (found when created).
    CharacterBase* Character() const { return _character.Get(); }
    /// Accepts or ignores a collider that entered the head.
    void HandleHit(engine::Collider& other);

    void OnCreated() override;
    void OnEnabled() override;
    void OnTriggerEnter(engine::Collider& other) override { HandleHit(other); }

    ENGINE_FIELDS(HeadHitReactor, hitSfx, timeThreshold)

private:
    engine::Ref<CharacterBase> _character;
    float _lastSlapTime = 0.0f;
};

}  // namespace Game::Mobile
