#pragma once

#include "core/utils/CollisionData.h"
#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class AudioSource;
class Collider;
class Rigidbody;
}  // namespace engine

namespace Voq {
class Grabbable;
}

namespace Voq::Samples {

class Projectile;

/// An arrow of the sample bow. Shot, it flies nose first, damages a Damageable it hits fast enough and sticks into
/// it (unless that killed it): frozen on level geometry, joined to a moving body, parented to a kinematic one. A
/// loose arrow goes after destroyTime. Every hit also reaches its (disabled) Projectile, which pushes and damages.
class Arrow : public engine::MonoBehaviour {
public:
    bool Flying = false;
    float ZVel = 0.0f;  ///< local forward speed, metres per second
    engine::Ref<engine::Collider> ShaftCollider;
    engine::Ref<Projectile> ProjectileObject;
    float destroyTime = 10.0f;  ///< seconds after the shot

    void OnStarted() override;
    void OnPhysicsStep() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    /// Launches the arrow with a speed change.
    void ShootArrow(engine::Vector3 shotForce);

    ENGINE_FIELDS(Arrow, ShaftCollider, ProjectileObject, destroyTime)

protected:
    void tryStickArrow(const Zib::Shared::CollisionData& collision);
    engine::Routine ReEnableCollider();
    engine::Routine QueueDestroy();

    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<Grabbable> grab;
    engine::Ref<engine::AudioSource> impactSound;
    float flightTime = 0.0f;
    engine::Coroutine queueDestroy;
    float arrowDamage = 0.0f;
};

}  // namespace Voq::Samples
