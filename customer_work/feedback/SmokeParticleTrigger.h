#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
class GameObject;
}

namespace Game {

/// On a particle system that reports collisions: the first hit of its particles on anything but the headset camera
/// starts the customer's head smoke ("Head_Smoke").
class SmokeParticleTrigger : public engine::MonoBehaviour {
public:
    /// Called when one of the particles hits other.
    void OnParticleCollision(engine::GameObject& other);
    engine::ParticleSystem* HeadSmoke() const { return _headSmoke.Get(); }

private:
    engine::Ref<engine::ParticleSystem> _headSmoke;
};

}  // namespace Game
