/*
 * Clones a template at the muzzle, activates it and gives it its launch speed, then plays the
 * sound and particles.
 */
#include "vr_samples/combat/ProjectileLauncher.h"

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "vr_framework/grab/VRUtils.h"

namespace Voq::Samples {

// Kept so that the authored force can still be read after SetForce changes ProjectileForce.
void ProjectileLauncher::OnStarted() { _initialProjectileForce = ProjectileForce; }

engine::GameObject* ProjectileLauncher::ShootProjectile(float projectileForce) {
    engine::Transform* muzzle = MuzzleTransform.Get();
    const engine::GameObject* original = ProjectileObject.Get();
    if (!muzzle || !original) return nullptr;
    engine::GameObject* shot = engine::Object::Instantiate(original, muzzle->Position(), muzzle->Rotation());
    // A template kept in the scene is inactive there (it must not fly or be hit); every shot is live.
    shot->SetActive(true);
    shot->GetTransform()->SetPositionAndRotation(muzzle->Position(), muzzle->Rotation());
    // The body may sit on a child of the shot. VelocityChange ignores mass, so the default 15 adds
    // 15 units per second to light and heavy shots alike.
    if (auto* body = shot->GetComponentInChildren<engine::Rigidbody>())
        body->AddForce(muzzle->Forward() * projectileForce, engine::ForceMode::VelocityChange);
    VRUtils::Instance()->PlaySpatialClipAt(LaunchSound, shot->GetTransform()->Position(), 1.0f, 1.0f, 0.0f);
    if (engine::ParticleSystem* particles = LaunchParticles.Get()) particles->Play();
    return shot;
}

}  // namespace Voq::Samples
