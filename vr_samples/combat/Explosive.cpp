/*
 * Runs an explosion as a coroutine in two stages. Damage goes out at once to what a sphere query
 * finds, with other explosives handed to a second, delayed coroutine. After one physics step a
 * fresh query finds the rigid bodies to push.
 */
#include "vr_samples/combat/Explosive.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/Wait.h"
#include "vr_samples/combat/Damageable.h"

namespace Voq::Samples {

void Explosive::DoExplosion() { StartCoroutine(ExplosionRoutine()); }

engine::Routine Explosive::ExplosionRoutine() {
    const engine::Vector3 center = GetTransform()->Position();
    if (ExplosionDamage > 0.0f) {
        // Handles, since a damaged object may destroy or disable others as it dies.
        std::vector<engine::Ref<engine::Collider>> hits;
        // The whole result is copied into handles before any damage is dealt; a collider destroyed
        // by an earlier hit then reads as null and is skipped.
        for (engine::Collider* c : engine::Physics::OverlapSphere(center, ExplosionRadius)) hits.emplace_back(c);
        for (const auto& ref : hits) {
            engine::Collider* c = ref.Get();
            if (!c) continue;
            Damageable* target = c->GetComponent<Damageable>();
            if (!target) continue;
            if (c->GetComponent<Explosive>()) {
                StartCoroutine(DamageLater(engine::Ref<Damageable>(target), 0.1f));
            } else {
                target->DealDamage(ExplosionDamage, c->ClosestPoint(center), GetTransform()->EulerAngles(), true,
                                   GetGameObject(), c->GetGameObject());
            }
        }
    }
    co_await engine::Wait::PhysicsStep();
    // Position and overlaps are read again because the wait lets this object move and lets the
    // damage change what is in range.
    const engine::Vector3 now = GetTransform()->Position();
    for (engine::Collider* c : engine::Physics::OverlapSphere(now, ExplosionRadius))
        if (auto* body = c->GetComponent<engine::Rigidbody>())
            body->AddExplosionForce(ExplosionForce, now, ExplosionRadius, ExplosiveUpwardsModifier);
    co_await engine::Wait::NextFrame();
}

engine::Routine Explosive::DamageLater(engine::Ref<Damageable> target, float seconds) {
    co_await engine::Wait::Seconds(seconds);
    // The target may have been destroyed during the wait, so the handle is resolved only now.
    if (Damageable* d = target.Get()) d->DealDamage(ExplosionDamage);
}

}  // namespace Voq::Samples
