#pragma once

#include <optional>
#include <vector>

#include "engine/content/EventFields.h"
#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "vr_framework/grab/GrabbableEvents.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace Voq::Samples {

/// Health of a sample target. Damage lowers it; at zero the fixed death sequence runs once (objects switched,
/// a template spawned, the body frozen, the object destroyed or respawned later, dropped from the hand, hit marks
/// removed). While dead, damage is ignored.
class Damageable : public engine::MonoBehaviour {
public:
    float Health = 100.0f;
    engine::Ref<engine::GameObject> SpawnOnDeath;  ///< template placed at the object's pose on death
    std::vector<engine::Ref<engine::GameObject>> ActivateObjectsOnDeath;
    std::vector<engine::Ref<engine::GameObject>> DeactivateObjectsOnDeath;
    std::vector<engine::Ref<engine::Collider>> DeactivateCollidersOnDeath;
    bool DestroyOnDeath = true;
    bool DropOnDeath = true;
    float DestroyDelay = 0.0f;  ///< seconds
    bool Respawn = false;       ///< only when not destroyed on death
    float RespawnTime = 10.0f;  ///< seconds of scaled time
    bool RemoveBulletHolesOnDeath = true;
    FloatEvent onDamaged;  ///< raised with the damage amount, before the death check
    SimpleEvent onDestroyed;
    SimpleEvent onRespawn;

    /// Dead (between the death sequence and a respawn).
    bool Destroyed() const { return destroyed; }

    void OnStarted() override;

    /// Damage at the object's own position, reacting to the hit, without sender or receiver.
    virtual void DealDamage(float damageAmount);
    /// Lowers Health and raises onDamaged; a Health of 0 or less read after the event runs DestroyThis. The hit
    /// details are passed along for overrides; this class does not read them.
    virtual void DealDamage(float damageAmount, std::optional<engine::Vector3> hitPosition,
                            std::optional<engine::Vector3> hitNormal, bool reactToHit, engine::GameObject* sender,
                            engine::GameObject* receiver);
    /// The death sequence (also for authored events).
    virtual void DestroyThis();

    ENGINE_FIELDS(Damageable, Health, SpawnOnDeath, ActivateObjectsOnDeath, DeactivateObjectsOnDeath,
                  DeactivateCollidersOnDeath, DestroyOnDeath, DropOnDeath, DestroyDelay, Respawn, RespawnTime,
                  RemoveBulletHolesOnDeath, onDamaged, onDestroyed, onRespawn)

protected:
    engine::Routine RespawnRoutine(float seconds);

    float _startingHealth = 100.0f;
    bool destroyed = false;
    engine::Ref<engine::Rigidbody> rigid;
    bool initialWasKinematic = false;
};

}  // namespace Voq::Samples
