#pragma once

#include <memory>
#include <vector>

#include "engine/content/EnumNames.h"
#include "engine/content/EventFields.h"
#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "vr_framework/grab/GrabbableEvents.h"

namespace engine {
class AudioClip;
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Voq::Samples {

class WeaponSlide;

enum class FiringType { Semi = 0, Automatic = 1 };
ENGINE_ENUM_NAMES(FiringType, Semi, Automatic)
enum class ReloadType { InfiniteAmmo = 0, ManualClip = 1, InternalAmmo = 2 };
ENGINE_ENUM_NAMES(ReloadType, InfiniteAmmo, ManualClip, InternalAmmo)

/// Authored event carrying a ray hit.
using RaycastHitEvent = engine::SerializedEvent<engine::RaycastHit>;

/// The sample firearm. While held, its trigger fires an instant ray (or, in slow motion, a physical projectile that
/// turns back into a ray when time runs normally), with a spatial gunshot, haptics, recoil, a muzzle flash, casing
/// ejection and the slide's kick. It keeps one bullet chambered and feeds from a magazine of Bullet objects, an
/// internal counter or nothing (infinite ammunition).
class RaycastWeapon : public GrabbableEvents {
public:
    float MaxRange = 25.0f;
    float Damage = 25.0f;
    FiringType FiringMethod = FiringType::Semi;
    ReloadType ReloadMethod = ReloadType::InfiniteAmmo;
    float FiringRate = 0.2f;  ///< least seconds between shots
    float BulletImpactForce = 1000.0f;
    float InternalAmmo = 0.0f;
    float MaxInternalAmmo = 10.0f;
    bool AutoChamberRounds = true;
    bool MustChamberRounds = false;
    bool AlwaysFireProjectile = false;
    bool FireProjectileInSlowMo = true;
    float SlowMoRateOfFire = 0.3f;  ///< least seconds between shots while time runs slow
    float ShotForce = 10.0f;
    float BulletCasingForce = 3.0f;
    engine::Vector3 RecoilForce = engine::Vector3::Zero();  ///< in the muzzle's axes
    float RecoilDuration = 0.3f;                            ///< seconds of spring time asked of the grab
    int ValidLayers = engine::Physics::DefaultRaycastLayers;
    engine::Ref<engine::Transform> TriggerTransform;
    engine::Ref<engine::Transform> SlideTransform;
    engine::Ref<engine::Transform> MuzzlePointTransform;
    engine::Ref<engine::Transform> EjectPointTransform;
    engine::Ref<engine::Transform> ChamberedBullet;
    engine::Ref<engine::GameObject> MuzzleFlashObject;
    engine::Ref<engine::GameObject> BulletCasingTemplate;
    engine::Ref<engine::GameObject> ProjectileTemplate;
    engine::Ref<engine::GameObject> HitFXTemplate;
    std::shared_ptr<engine::AudioClip> GunShotSound;
    float GunShotVolume = 0.75f;
    std::shared_ptr<engine::AudioClip> EmptySound;
    float EmptySoundVolume = 1.0f;
    float SlideDistance = -0.028f;  ///< local z of the slide when animated back
    bool ForceSlideBackOnLastShot = true;
    float slideSpeed = 1.0f;  ///< units per second
    float minSlideDistance = 0.001f;
    std::vector<GrabbedControllerBinding> EjectInput{GrabbedControllerBinding::Button2Down};
    std::vector<GrabbedControllerBinding> ReleaseSlideInput{GrabbedControllerBinding::Button1Down};
    std::vector<GrabbedControllerBinding> ReloadInput{GrabbedControllerBinding::Button2Down};
    bool BulletInChamber = false;
    bool EmptyBulletInChamber = false;
    SimpleEvent onShootEvent;
    SimpleEvent onAttachedAmmoEvent;
    SimpleEvent onDetachedAmmoEvent;
    SimpleEvent onWeaponChargedEvent;
    FloatEvent onDealtDamageEvent;
    RaycastHitEvent onRaycastHitEvent;

    /// Set by the last-bullet step, cleared by charging.
    bool SlideForcedBack() const { return slideForcedBack; }

    void OnStarted() override;
    void OnTrigger(float triggerValue) override;

    virtual void CheckReloadInput();
    virtual void UnlockSlide();
    virtual void EjectMagazine();
    virtual void Shoot();
    virtual void ApplyRecoil();
    virtual void OnRaycastHit(const engine::RaycastHit& hit);
    virtual void ApplyParticleFX(engine::Vector3 position, engine::Quaternion rotation, engine::Collider* attachTo);
    /// Called by the magazine well when a magazine locks in or comes out.
    virtual void OnAttachedAmmo();
    virtual void OnDetachedAmmo();
    /// 9999 for infinite ammunition, the active Bullets for a magazine, the whole internal count otherwise.
    virtual int GetBulletCount();
    virtual void RemoveBullet();
    virtual void Reload();
    /// Called by the slide: true when pulled fully back by hand, false when a locked slide is released.
    virtual void OnWeaponCharged(bool allowCasingEject);
    virtual void ejectCasing();
    virtual engine::Routine doMuzzleFlash();
    virtual engine::Routine animateSlideAndEject();

    ENGINE_FIELDS(RaycastWeapon, MaxRange, Damage, FiringMethod, ReloadMethod, FiringRate, BulletImpactForce,
                  InternalAmmo, MaxInternalAmmo, AutoChamberRounds, MustChamberRounds, AlwaysFireProjectile,
                  FireProjectileInSlowMo, SlowMoRateOfFire, ShotForce, BulletCasingForce, RecoilForce, RecoilDuration,
                  ValidLayers, TriggerTransform, SlideTransform, MuzzlePointTransform, EjectPointTransform,
                  ChamberedBullet, MuzzleFlashObject, BulletCasingTemplate, ProjectileTemplate, HitFXTemplate,
                  GunShotSound, GunShotVolume, EmptySound, EmptySoundVolume, SlideDistance, ForceSlideBackOnLastShot,
                  slideSpeed, minSlideDistance, EjectInput, ReleaseSlideInput, ReloadInput, BulletInChamber,
                  EmptyBulletInChamber, onShootEvent, onAttachedAmmoEvent, onDetachedAmmoEvent, onWeaponChargedEvent,
                  onDealtDamageEvent, onRaycastHitEvent)

protected:
    void updateChamberedBullet();
    bool AnyBinding(const std::vector<GrabbedControllerBinding>& bindings) const;
    void PlayEmptySound(float spatialBlend);
    void SetFlashActive(bool on);
    void RandomFlashLook();
    engine::Transform* Muzzle() const;

    float lastShotTime = -1.0e9f;
    engine::Ref<engine::Rigidbody> weaponRigid;
    engine::Ref<WeaponSlide> ws;
    bool slideForcedBack = false;
    bool readyToShoot = true;
    bool playedEmptySound = false;
    engine::Coroutine shotRoutine;
};

}  // namespace Voq::Samples
