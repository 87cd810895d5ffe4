#pragma once

#include <vector>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleCollisionEvent.h"
#include "engine/render/ParticleSystem.h"

namespace Game {

/// Where the watched particles hit something, spawns a copy of a particle effect facing back at the particles:
/// per notification, events 0, frequency, 2 x frequency ... while each index is a multiple (so with the default
/// 12 only the first event spawns, with 1 every one does, with 0 only the first).
class ParticleSpawner : public engine::MonoBehaviour, public engine::IParticleCollisionHandler {
public:
    engine::Ref<engine::ParticleSystem> spawnableParticles;  ///< the template copied at each spawn
    engine::Ref<engine::ParticleSystem> particles;           ///< the watched system
    int frequency = 12;

    void OnParticleCollision(engine::GameObject& other) override;

    ENGINE_FIELDS(ParticleSpawner, spawnableParticles, particles, frequency)

private:
    std::vector<engine::ParticleCollisionEvent> _collisionEvents;  // reused by every notification
};

}  // namespace Game
