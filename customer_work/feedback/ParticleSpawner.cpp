/*
 * Turns the collision events of one particle system into copies of another effect. Each
 * notification refills a shared event buffer and walks it from the start, and the walk ends at the
 * first index that is not a multiple of the frequency.
 */
#include "customer_work/feedback/ParticleSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Game {

void ParticleSpawner::OnParticleCollision(engine::GameObject& other) {
    engine::ParticleSystem* watched = particles.Get();
    const engine::ParticleSystem* effect = spawnableParticles.Get();
    if (!watched) return;
    const int count = watched->GetCollisionEvents(other, _collisionEvents);
    for (int i = 0; i < count; ++i) {
        // Frequency 0 would divide by zero, so the index itself serves as the remainder and only
        // event 0 passes.
        const int rest = frequency == 0 ? i : i % frequency;
        if (rest != 0) break;
        if (!effect) continue;
        engine::GameObject* copy = engine::Object::Instantiate(
                effect->GetGameObject(), _collisionEvents[static_cast<std::size_t>(i)].intersection,
                engine::Quaternion::Identity());
        if (copy) copy->GetTransform()->LookAt(*watched->GetTransform());
    }
}

}  // namespace Game
