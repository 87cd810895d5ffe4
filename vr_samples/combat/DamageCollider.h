#pragma once

#include "core/utils/CollisionData.h"
#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
}

namespace Voq::Samples {

class Damageable;

/// Turns hard contacts into damage: the other object's Damageable takes Damage, or, with TakeCollisionDamage and
/// nothing to hurt on the other side, this object's own Damageable takes CollisionDamage.
class DamageCollider : public engine::MonoBehaviour {
public:
    float Damage = 25.0f;
    engine::Ref<engine::Rigidbody> ColliderRigidbody;  ///< found on the object at start when not set
    float MinForce = 0.1f;                             ///< least impulse length that counts
    float LastRelativeVelocity = 0.0f;                 ///< of the last contact, for inspection
    float LastDamageForce = 0.0f;                      ///< impulse length of the last contact
    bool TakeCollisionDamage = false;
    float CollisionDamage = 5.0f;

    void OnStarted() override;
    /// Only while active and enabled (collision calls also reach disabled components).
    void OnCollisionEnter(const engine::Collision& collision) override;
    virtual void OnCollisionEvent(const Zib::Shared::CollisionData& collision);

    ENGINE_FIELDS(DamageCollider, Damage, ColliderRigidbody, MinForce, TakeCollisionDamage, CollisionDamage)

protected:
    engine::Ref<Damageable> thisDamageable;
};

}  // namespace Voq::Samples
