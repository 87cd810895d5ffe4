#pragma once

#include "core/utils/CollisionData.h"
#include "engine/content/EventFields.h"
#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "vr_framework/grab/GrabbableEvents.h"
#include "vr_framework/grab/Projectile.h"

namespace engine {
class Collider;
}

namespace Voq::Samples {

/// A physical bullet, arrow head or launched object. On impact it leaves a hit mark, pushes the hit body, damages a
/// Damageable and vanishes unless it sticks. A ray bullet (fired only because time ran slow) becomes an instant ray
/// at the first end of frame with normal time: it marks and pushes, without damage, and vanishes.
///
/// It is the framework's Projectile, so grabbing one breaks the fixed joint that holds it.
class Projectile : public Voq::Projectile {
public:
    engine::Ref<engine::GameObject> HitFXTemplate;
    float Damage = 25.0f;
    float AddRigidForce = 5.0f;  ///< speed change given to the hit body
    int ValidLayers = engine::Physics::DefaultRaycastLayers;
    bool StickToObject = false;
    float MinForceHit = 0.02f;  ///< least forward speed for an impact to count; 0 switches the test off
    SimpleEvent onDealtDamageEvent;

    /// Collision entries arrive also while the component is disabled (an arrow's own projectile is).
    void OnCollisionEnter(const engine::Collision& collision) override;
    virtual void OnCollisionEvent(const Zib::Shared::CollisionData& collision);
    virtual void DoHitFX(engine::Vector3 pos, engine::Quaternion rot, engine::Collider* col);
    virtual void MarkAsRaycastBullet();
    virtual void DoRayCastProjectile();

    bool IsRaycastBullet() const { return _checkRaycast; }

    ENGINE_FIELDS(Projectile, HitFXTemplate, Damage, AddRigidForce, ValidLayers, StickToObject, MinForceHit,
                  onDealtDamageEvent)

private:
    engine::Routine CheckRaycast();

    bool _checkRaycast = false;
};

}  // namespace Voq::Samples
