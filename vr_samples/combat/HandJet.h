#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "vr_framework/grab/GrabbableEvents.h"
#include "vr_samples/combat/PlayerRigParts.h"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace Voq::Samples {

/// A held thruster: while the trigger is past 0.25 it pushes the player's rig along the tool's forward axis, with
/// sound, particles and haptics. With DisableGravityWhileHeld the rig floats for as long as the jet is held.
class HandJet : public GrabbableEvents {
public:
    float JetForce = 10.0f;
    engine::Ref<engine::ParticleSystem> JetParticles;
    bool DisableGravityWhileHeld = true;

    void OnStarted() override;
    void OnPhysicsStep() override;
    void OnTrigger(float triggerValue) override;
    void OnGrab(Grabber* grabber) override;
    void OnRelease() override;
    void OnTriggerUp() override;

    ENGINE_FIELDS(HandJet, JetForce, JetParticles, DisableGravityWhileHeld)

protected:
    void doJet(float triggerValue);
    void stopJet();

    PlayerRigParts rig;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Vector3 moveDirection;
    engine::Vector3 addRigidForce;  ///< waiting for the next physics step
};

}  // namespace Voq::Samples
