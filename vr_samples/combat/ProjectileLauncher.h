#pragma once

#include <memory>

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Voq::Samples {

/// Spawns a projectile template at a muzzle and launches it along the muzzle's forward axis.
class ProjectileLauncher : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> ProjectileObject;
    float ProjectileForce = 15.0f;  ///< launch speed change
    std::shared_ptr<engine::AudioClip> LaunchSound;
    engine::Ref<engine::ParticleSystem> LaunchParticles;
    engine::Ref<engine::Transform> MuzzleTransform;

    void OnStarted() override;
    /// The spawned object, or null without a muzzle or template.
    engine::GameObject* ShootProjectile(float projectileForce);
    engine::GameObject* ShootProjectile() { return ShootProjectile(ProjectileForce); }
    /// Wired to authored events (no result).
    void Shoot() { ShootProjectile(); }
    void SetForce(float force) { ProjectileForce = force; }
    /// ProjectileForce at start.
    float GetInitialProjectileForce() const { return _initialProjectileForce; }

    ENGINE_FIELDS(ProjectileLauncher, ProjectileObject, ProjectileForce, LaunchSound, LaunchParticles, MuzzleTransform)

private:
    float _initialProjectileForce = 15.0f;
};

}  // namespace Voq::Samples
