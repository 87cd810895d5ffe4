/*
 * Flies, damages and sticks an arrow, with Flying as the state that ties the steps together.
 * ShootArrow sets it and starts two routines, one that turns the shaft collider back on and one
 * that removes a loose arrow later. OnPhysicsStep keeps the nose along the velocity and counts
 * flightTime, which OnCollisionEnter uses to ignore the shooter's own things early in the flight.
 * The first valid fast hit deals damage, passes to tryStickArrow unless the target died, and
 * clears Flying.
 */
#include "vr_samples/combat/Arrow.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/Wait.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_samples/combat/ClipInterval.h"
#include "vr_samples/combat/Damageable.h"
#include "vr_samples/combat/Projectile.h"
#include "vr_samples/combat/StaticObject.h"

namespace Voq::Samples {

void Arrow::OnStarted() {
    rb = GetComponent<engine::Rigidbody>();
    impactSound = GetComponent<engine::AudioSource>();
    if (!ShaftCollider) ShaftCollider = GetComponent<engine::Collider>();
    grab = GetComponent<Grabbable>();
    // Without an authored projectile, a disabled one is added to carry the damage of 50. Either
    // way arrowDamage is copied once here, so later changes to the projectile's Damage don't alter
    // what this class deals.
    if (!ProjectileObject) {
        auto* p = GetGameObject()->AddComponent<Projectile>();
        p->Damage = 50.0f;
        p->StickToObject = true;
        p->SetEnabled(false);
        ProjectileObject = p;
    }
    arrowDamage = ProjectileObject->Damage;
}

void Arrow::OnPhysicsStep() {
    const bool held = grab && grab->BeingHeld;
    engine::Rigidbody* body = rb.Get();
    if (!held && body) {
        const engine::Vector3 v = body->Velocity();
        // ZVel still holds the previous step's forward speed here, as it is refreshed below. The
        // zero check matters because a zero vector gives LookRotation no direction.
        if (Flying && v != engine::Vector3::Zero() && ZVel > 0.02f)
            body->SetRotation(engine::Quaternion::LookRotation(v));
    }
    if (body) ZVel = GetTransform()->InverseTransformDirection(body->Velocity()).z;
    if (Flying) flightTime += engine::Time::FixedDeltaTime();
    // Picking the arrow up cancels the pending removal; the next shot starts a new countdown.
    if (held && queueDestroy.IsRunning()) StopCoroutine(queueDestroy);
}

void Arrow::ShootArrow(engine::Vector3 shotForce) {
    flightTime = 0.0f;
    Flying = true;
    GetTransform()->SetParent(nullptr, true);
    if (engine::Rigidbody* body = rb.Get()) {
        // The body was kinematic while nocked and would ignore the push, so it is made dynamic
        // first. VelocityChange disregards mass: a shotForce of (0, 0, 20) adds 20 m/s.
        body->SetIsKinematic(false);
        body->SetUseGravity(true);
        body->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
        body->SetConstraints(engine::RigidbodyConstraints::None);
        body->AddForce(shotForce, engine::ForceMode::VelocityChange);
    }
    StartCoroutine(ReEnableCollider());
    queueDestroy = StartCoroutine(QueueDestroy());
}

engine::Routine Arrow::ReEnableCollider() {
    // Bow::GrabArrow switches the shaft off. Three physics steps give the arrow time to move off
    // before it can collide again.
    for (int i = 0; i < 3; ++i) co_await engine::Wait::PhysicsStep();
    if (engine::Collider* shaft = ShaftCollider.Get()) shaft->SetEnabled(true);
}

engine::Routine Arrow::QueueDestroy() {
    co_await engine::Wait::Seconds(destroyTime);
    // An arrow stuck by parenting stays.
    if (grab && !grab->BeingHeld && !GetTransform()->Parent()) engine::Object::Destroy(GetGameObject());
}

void Arrow::OnCollisionEnter(const engine::Collision& collision) {
    engine::Collider* hit = collision.collider;
    engine::Transform* parent = GetTransform()->Parent();
    if (!hit || (parent && collision.transform == parent) || (grab && grab->BeingHeld) || hit->IsTrigger()) return;

    // During the first second, hits on objects whose lower-cased name contains one of these words
    // are dropped, and the collider pair is ignored from then on. The match is by substring, so
    // "Arrow2" counts as an arrow.
    if (flightTime < 1.0f) {
        std::string name = hit->GetGameObject()->Name();
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        if (name.find("arrow") != std::string::npos || name.find("bow") != std::string::npos ||
            name.find("player") != std::string::npos) {
            if (engine::Collider* shaft = ShaftCollider.Get()) engine::Physics::IgnoreCollision(*hit, *shaft, true);
            return;
        }
    }

    engine::Rigidbody* body = rb.Get();
    // A missing body counts as kinematic, which rules out both damage and sticking below.
    const bool kinematic = !body || body->IsKinematic();
    // The absolute value lets an arrow that the contact has already thrown backward still count as
    // fast.
    const bool fast = body && std::abs(GetTransform()->InverseTransformDirection(body->Velocity()).z) > 0.02f;
    bool targetDied = false;
    // Damage doesn't depend on Flying, so a loose arrow moving fast enough hurts too; only
    // sticking and the sound need a shot.
    if (fast && !kinematic)
        if (Damageable* target = hit->GetComponent<Damageable>()) {
            engine::Vector3 point = GetTransform()->Position(), normal = -GetTransform()->Forward();
            if (collision.ContactCount() > 0) {
                point = collision.GetContact(0).point;
                normal = collision.GetContact(0).normal;
            }
            target->DealDamage(arrowDamage, point, normal, true, GetGameObject(), hit->GetGameObject());
            // Health is read after the damage, so a target at 40 hit for 50 counts as dead and the
            // arrow is left to fall.
            targetDied = target->Health <= 0.0f;
        }
    if (kinematic || !fast || !Flying) return;
    if (grab && grab->BeingHeld) grab->DropItem(false, false);
    if (!targetDied) tryStickArrow(Zib::Shared::CollisionData(collision));
    Flying = false;
    if (engine::AudioSource* audio = impactSound.Get()) PlayClipInterval(*audio, 2.462f, 2.68f, audio->Volume());
}

// The branches run from the firmest hold to the weakest assumption, and their order matters:
// marked static objects come first, then moving bodies, then targets at unit scale, and last
// everything else.
void Arrow::tryStickArrow(const Zib::Shared::CollisionData& collision) {
    engine::Collider* hit = collision.collider.Get();
    engine::Rigidbody* body = rb.Get();
    if (!hit || !body) return;
    engine::Rigidbody* hitBody = hit->AttachedRigidbody();
    engine::Transform* target = collision.Transform();
    GetTransform()->SetParent(nullptr, true);
    const bool unitScale = target && target->LocalScale() == engine::Vector3::One();
    if (IsMarkedStatic(hit->GetGameObject())) {
        body->SetCollisionDetectionMode(engine::CollisionDetectionMode::Discrete);
        body->SetIsKinematic(true);
    } else if (hitBody && !hitBody->IsKinematic()) {
        // A joint lets the physics engine carry the arrow along with a moving body. The largest
        // float as break limits keeps impacts from tearing it loose, and collision between the
        // joined pair is off so that they don't push each other apart.
        auto* joint = GetGameObject()->AddComponent<engine::FixedJoint>();
        joint->SetConnectedBody(hitBody);
        joint->SetEnableCollision(false);
        joint->SetBreakForce(std::numeric_limits<float>::max());
        joint->SetBreakTorque(std::numeric_limits<float>::max());
    } else if (hitBody && unitScale) {
        GetTransform()->SetParent(target, true);
        body->SetUseGravity(false);
        body->SetCollisionDetectionMode(engine::CollisionDetectionMode::Discrete);
        body->SetIsKinematic(true);
        body->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
        body->WakeUp();
    } else if (unitScale) {
        GetTransform()->SetParent(target, true);
        body->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    } else {
        body->SetCollisionDetectionMode(engine::CollisionDetectionMode::Discrete);
        body->SetUseGravity(false);
        body->SetIsKinematic(true);
    }
}

}  // namespace Voq::Samples
