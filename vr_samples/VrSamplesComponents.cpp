#include "vr_samples/VrSamplesComponents.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipResources.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/Grabber.h"
#include "vr_samples/combat/AmmoDispenser.h"
#include "vr_samples/combat/AmmoDisplay.h"
#include "vr_samples/combat/Bullet.h"
#include "vr_samples/combat/BulletHole.h"
#include "vr_samples/combat/BulletInsert.h"
#include "vr_samples/combat/DamageCollider.h"
#include "vr_samples/combat/Damageable.h"
#include "vr_samples/combat/DetachableLimb.h"
#include "vr_samples/combat/Explosive.h"
#include "vr_samples/combat/MagazineSlide.h"
#include "vr_samples/combat/Projectile.h"
#include "vr_samples/combat/ProjectileLauncher.h"
#include "vr_samples/combat/RagdollHelper.h"
#include "vr_samples/combat/RaycastWeapon.h"
#include "vr_samples/combat/WeaponSlide.h"
#include "vr_samples/utilities/SceneLoader.h"
#include "vr_samples/utilities/TimeController.h"

namespace Voq::Samples {

void RegisterVrSamplesComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<Damageable>("Damageable").Method("DestroyThis", &Damageable::DestroyThis);
    ComponentRegistry::Register<DamageCollider>("DamageCollider");
    ComponentRegistry::Register<BulletHole>("BulletHole");
    ComponentRegistry::Register<Explosive>("Explosive").Method("DoExplosion", &Explosive::DoExplosion);
    ComponentRegistry::Register<DetachableLimb>("DetachableLimb")
            .Method("DoDismemberment", &DetachableLimb::DoDismemberment)
            .Method("ReverseDismemberment", &DetachableLimb::ReverseDismemberment);
    ComponentRegistry::Register<RagdollHelper>("RagdollHelper");
    ComponentRegistry::RegisterEnum<FiringType>("FiringType");
    ComponentRegistry::RegisterEnum<ReloadType>("ReloadType");
    ComponentRegistry::Register<RaycastWeapon>("RaycastWeapon")
            .Method("Shoot", &RaycastWeapon::Shoot)
            .Method("EjectMagazine", &RaycastWeapon::EjectMagazine)
            .Method("UnlockSlide", &RaycastWeapon::UnlockSlide)
            .Method("Reload", &RaycastWeapon::Reload);
    ComponentRegistry::Register<Bullet>("Bullet");
    ComponentRegistry::Register<AmmoDisplay>("AmmoDisplay");
    ComponentRegistry::Register<WeaponSlide>("WeaponSlide");
    ComponentRegistry::Register<MagazineSlide>("MagazineSlide").Method("EjectMagazine", &MagazineSlide::EjectMagazine);
    ComponentRegistry::Register<BulletInsert>("BulletInsert");
    ComponentRegistry::Register<AmmoDispenser>("AmmoDispenser")
            .Method("GrabAmmo", &AmmoDispenser::GrabAmmo)
            .Method("AddAmmo", &AmmoDispenser::AddAmmo);
    ComponentRegistry::Register<Projectile>("Projectile");
    ComponentRegistry::Register<ProjectileLauncher>("ProjectileLauncher")
            .Method("ShootProjectile", &ProjectileLauncher::Shoot)
            .Method("SetForce", &ProjectileLauncher::SetForce);
    ComponentRegistry::Register<TimeController>("TimeController")
            .Method("SlowTime", &TimeController::SlowTime)
            .Method("ResumeTime", &TimeController::ResumeTime);
    ComponentRegistry::Register<SceneLoader>("SceneLoader").Method("LoadScene", &SceneLoader::LoadScene);
}

}  // namespace Voq::Samples
