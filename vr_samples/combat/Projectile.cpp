/*
 * Turns a projectile's impact into a hit mark, a push and damage. Physical hits come through
 * OnCollisionEnter and are filtered before taking effect; a ray bullet also runs a coroutine that
 * waits for normal time and then settles the hit with one raycast. Both paths share DoHitFX, and
 * only the physical one deals damage.
 */
#include "vr_samples/combat/Projectile.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/Wait.h"
#include "vr_samples/combat/BulletHole.h"
#include "vr_samples/combat/Damageable.h"

namespace Voq::Samples {

void Projectile::OnCollisionEnter(const engine::Collision& collision) {
    OnCollisionEvent(Zib::Shared::CollisionData(collision));
}

void Projectile::OnCollisionEvent(const Zib::Shared::CollisionData& collision) {
    engine::Collider* other = collision.collider.Get();
    if (!other || other->IsTrigger()) return;
    if (auto* body = GetComponent<engine::Rigidbody>(); body && MinForceHit != 0.0f) {
        // Only speed along the projectile's own forward axis counts, in either direction. With the
        // default of 0.02, a sideways scrape at 0.01 forward is ignored.
        const engine::Vector3 local = GetTransform()->InverseTransformDirection(body->Velocity());
        if (std::abs(local.z) < MinForceHit) return;
    }
    // Used when the collision reports no contacts: the projectile's own position, facing back
    // along its flight.
    engine::Vector3 pos = GetTransform()->Position(), normal = -GetTransform()->Forward();
    if (collision.ContactCount() > 0) {
        pos = collision.GetContact(0).point;
        normal = collision.GetContact(0).normal;
    }
    DoHitFX(pos, engine::Quaternion::FromToRotation(engine::Vector3::Forward(), normal), other);
    if (Damageable* target = other->GetComponent<Damageable>()) {
        target->DealDamage(Damage, pos, normal, true, GetGameObject(), other->GetGameObject());
        onDealtDamageEvent.Invoke();
    }
    if (!StickToObject) engine::Object::Destroy(GetGameObject());
}

void Projectile::DoHitFX(engine::Vector3 pos, engine::Quaternion rot, engine::Collider* col) {
    if (const engine::GameObject* original = HitFXTemplate.Get()) {
        engine::GameObject* fx = engine::Object::Instantiate(original, pos, rot);
        if (auto* hole = fx->GetComponent<BulletHole>()) hole->TryAttachTo(col);
    }
    // A collider without a rigid body gets the mark but no push.
    if (engine::Rigidbody* body = col ? col->AttachedRigidbody() : nullptr)
        body->AddForceAtPosition(GetTransform()->Forward() * AddRigidForce, pos, engine::ForceMode::VelocityChange);
}

void Projectile::MarkAsRaycastBullet() {
    _checkRaycast = true;
    StartCoroutine(CheckRaycast());
}

engine::Routine Projectile::CheckRaycast() {
    while (true) {
        co_await engine::Wait::EndOfFrame();
        // Ends the loop once the ray has been cast or the object is inactive.
        if (!GetGameObject()->ActiveInHierarchy() || !_checkRaycast) co_return;
        // While time runs slow the bullet keeps flying as a physical body and is checked again
        // next frame.
        if (engine::Time::TimeScale() >= 1.0f) DoRayCastProjectile();
    }
}

void Projectile::DoRayCastProjectile() {
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(GetTransform()->Position(), GetTransform()->Forward(), hit, 25.0f, ValidLayers,
                                 engine::QueryTriggerInteraction::Ignore))
        DoHitFX(hit.point, engine::Quaternion::FromToRotation(engine::Vector3::Forward(), hit.normal), hit.collider);
    // Reached on a miss too, so the bullet vanishes whether or not something lay within 25 units.
    _checkRaycast = false;
    engine::Object::Destroy(GetGameObject());
}

}  // namespace Voq::Samples
