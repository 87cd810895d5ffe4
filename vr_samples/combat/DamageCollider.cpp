/*
 * Measures each contact, filters out the weak ones and passes the rest to a Damageable as damage.
 * The engine's collision call is wrapped into CollisionData first, so OnCollisionEvent can also be
 * called directly with a prepared contact.
 */
#include "vr_samples/combat/DamageCollider.h"

#include "engine/physics/Rigidbody.h"
#include "vr_samples/combat/Damageable.h"

namespace Voq::Samples {

void DamageCollider::OnStarted() {
    if (!ColliderRigidbody) ColliderRigidbody = GetComponent<engine::Rigidbody>();
    thisDamageable = GetComponent<Damageable>();
}

void DamageCollider::OnCollisionEnter(const engine::Collision& collision) {
    if (IsActiveAndEnabled()) OnCollisionEvent(Zib::Shared::CollisionData(collision));
}

void DamageCollider::OnCollisionEvent(const Zib::Shared::CollisionData& collision) {
    LastDamageForce = collision.impulse.Magnitude();
    LastRelativeVelocity = collision.relativeVelocity.Magnitude();
    // The two Last values are already stored here, so soft contacts show up in them as well. An
    // impulse equal to MinForce still counts.
    if (LastDamageForce < MinForce) return;

    engine::GameObject* other = collision.otherObject.Get();
    Damageable* target = other ? other->GetComponent<Damageable>() : nullptr;
    float amount = Damage;
    if (!target && TakeCollisionDamage && thisDamageable) {
        target = thisDamageable.Get();
        amount = CollisionDamage;
    }
    if (!target) return;
    // Both stay empty when the collision carries no contacts, so a receiver must not assume a hit
    // position.
    std::optional<engine::Vector3> point, normal;
    if (collision.ContactCount() > 0) {
        point = collision.GetContact(0).point;
        normal = collision.GetContact(0).normal;
    }
    target->DealDamage(amount, point, normal, true, GetGameObject(), other);
}

}  // namespace Voq::Samples
