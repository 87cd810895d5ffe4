/*
 * Carries a target from damage through death to an optional respawn. Both DealDamage overloads
 * meet in the longer one, which calls DestroyThis once Health is used up. The destroyed flag
 * blocks further damage until RespawnRoutine clears it, and the values saved in OnStarted are what
 * the respawn puts back.
 */
#include "vr_samples/combat/Damageable.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/Wait.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_samples/combat/BulletHole.h"

namespace Voq::Samples {

void Damageable::OnStarted() {
    _startingHealth = Health;
    rigid = GetComponent<engine::Rigidbody>();
    if (engine::Rigidbody* body = rigid.Get()) initialWasKinematic = body->IsKinematic();
}

void Damageable::DealDamage(float damageAmount) {
    // Goes through the virtual overload, so a subclass that overrides only the longer form sees
    // this damage too.
    DealDamage(damageAmount, GetTransform()->Position(), std::nullopt, true, nullptr, nullptr);
}

void Damageable::DealDamage(float damageAmount, std::optional<engine::Vector3> /*hitPosition*/,
                            std::optional<engine::Vector3> /*hitNormal*/, bool /*reactToHit*/,
                            engine::GameObject* /*sender*/, engine::GameObject* /*receiver*/) {
    if (destroyed) return;
    Health -= damageAmount;
    onDamaged.Invoke(damageAmount);
    // Read after the event: a listener that heals keeps the target alive.
    if (Health <= 0.0f) DestroyThis();
}

void Damageable::DestroyThis() {
    Health = 0.0f;
    // Set before anything is switched or raised, so a listener that deals damage again during the
    // death returns early in DealDamage instead of starting a second death.
    destroyed = true;
    for (const auto& o : ActivateObjectsOnDeath)
        if (engine::GameObject* go = o.Get()) go->SetActive(true);
    for (const auto& o : DeactivateObjectsOnDeath)
        if (engine::GameObject* go = o.Get()) go->SetActive(false);
    for (const auto& c : DeactivateCollidersOnDeath)
        if (engine::Collider* col = c.Get()) col->SetEnabled(false);
    if (const engine::GameObject* spawn = SpawnOnDeath.Get())
        engine::Object::Instantiate(spawn, GetTransform()->Position(), GetTransform()->Rotation());
    if (engine::Rigidbody* body = rigid.Get()) body->SetIsKinematic(true);
    onDestroyed.Invoke();

    // DestroyOnDeath wins over Respawn: with both set, no respawn is started. The steps below
    // still use this object, so they count on Destroy not removing it at once.
    if (DestroyOnDeath)
        engine::Object::Destroy(GetGameObject(), DestroyDelay);
    else if (Respawn)
        StartCoroutine(RespawnRoutine(RespawnTime));

    if (DropOnDeath)
        if (Grabbable* grab = GetComponent<Grabbable>(); grab && grab->BeingHeld) grab->DropItem(false, true);

    if (RemoveBulletHolesOnDeath) {
        for (BulletHole* hole : GetComponentsInChildren<BulletHole>()) engine::Object::Destroy(hole->GetGameObject());
        engine::Transform* t = GetTransform();
        for (int i = 0; i < t->ChildCount(); ++i)
            if (engine::Transform* child = t->GetChild(i); child->GetGameObject()->Name() == "Decal") {
                engine::Object::Destroy(child->GetGameObject());
                break;
            }
    }
}

engine::Routine Damageable::RespawnRoutine(float seconds) {
    co_await engine::Wait::Seconds(seconds);
    destroyed = false;
    Health = _startingHealth;
    // The lists are reversed, not restored from a snapshot: an object in ActivateObjectsOnDeath
    // ends up inactive even if it was active before the death.
    for (const auto& o : ActivateObjectsOnDeath)
        if (engine::GameObject* go = o.Get()) go->SetActive(false);
    for (const auto& o : DeactivateObjectsOnDeath)
        if (engine::GameObject* go = o.Get()) go->SetActive(true);
    for (const auto& c : DeactivateCollidersOnDeath)
        if (engine::Collider* col = c.Get()) col->SetEnabled(true);
    if (engine::Rigidbody* body = rigid.Get()) body->SetIsKinematic(initialWasKinematic);
    onRespawn.Invoke();
}

}  // namespace Voq::Samples
