#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace Voq::Samples {

class Damageable;

/// Area damage and a push: every Damageable within the radius takes ExplosionDamage (other explosives 0.1 s later,
/// so chains go off one after another), and one physics step later every rigid body within it gets the explosion
/// force.
class Explosive : public engine::MonoBehaviour {
public:
    float ExplosionRadius = 5.0f;
    float ExplosionDamage = 0.0f;
    float ExplosionForce = 500.0f;
    float ExplosiveUpwardsModifier = 3.0f;
    bool ShowExplosionRadius = false;  ///< editor aid only

    /// Starts the explosion routine (wired to authored events, such as a Damageable's onDestroyed).
    virtual void DoExplosion();

    ENGINE_FIELDS(Explosive, ExplosionRadius, ExplosionDamage, ExplosionForce, ExplosiveUpwardsModifier,
                  ShowExplosionRadius)

private:
    engine::Routine ExplosionRoutine();
    engine::Routine DamageLater(engine::Ref<Damageable> target, float seconds);
};

}  // namespace Voq::Samples
