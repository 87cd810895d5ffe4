#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/Ref.h"
#include "engine/physics/Physics.h"
#include "vr_framework/grab/GrabbableEvents.h"

namespace engine {
class AudioSource;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Voq::Samples {

/// A held laser sword: the trigger (or the latched B switch) grows the blade, which stops at surfaces with sparks,
/// a buzz at double pitch and haptics.
class LaserSword : public GrabbableEvents {
public:
    engine::Ref<engine::Transform> BladeTransform;
    engine::Ref<engine::Transform> RaycastTransform;
    int LaserCollision = engine::Physics::DefaultRaycastLayers;
    engine::Ref<engine::ParticleSystem> CollisionParticle;  ///< its parent is placed at the contact
    bool BladeEnabled = false;                              ///< trigger held
    bool SaberSwitchOn = false;                             ///< latched switch
    float LaserLength = 1.0f;
    float LaserActivateSpeed = 10.0f;
    engine::Ref<engine::AudioSource> CollisionAudio;
    bool Colliding = false;

    void OnFrame() override;
    void OnTrigger(float triggerValue) override;

    ENGINE_FIELDS(LaserSword, BladeTransform, RaycastTransform, LaserCollision, CollisionParticle, SaberSwitchOn,
                  LaserLength, LaserActivateSpeed, CollisionAudio)

protected:
    void checkCollision();
};

}  // namespace Voq::Samples
