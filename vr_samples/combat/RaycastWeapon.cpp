/*
 * Turns the trigger value into shots and keeps the state of the chamber behind them. OnTrigger
 * decides when Shoot may run, then polls the slide, eject and reload buttons. Shoot handles its
 * refusals first, then fires a projectile or a ray, applies recoil, feeds the chamber and starts
 * one coroutine for the visible effects. Charging arrives separately through OnWeaponCharged. Both
 * paths share BulletInChamber, EmptyBulletInChamber and slideForcedBack, and take ammunition
 * through GetBulletCount and RemoveBullet.
 */
#include "vr_samples/combat/RaycastWeapon.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/Wait.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/Grabber.h"
#include "vr_framework/grab/VRUtils.h"
#include "vr_framework/input/InputBridge.h"
#include "vr_samples/combat/Bullet.h"
#include "vr_samples/combat/BulletHole.h"
#include "vr_samples/combat/Damageable.h"
#include "vr_samples/combat/MagazineSlide.h"
#include "vr_samples/combat/Projectile.h"
#include "vr_samples/combat/WeaponSlide.h"

namespace Voq::Samples {

void RaycastWeapon::OnStarted() {
    weaponRigid = GetComponent<engine::Rigidbody>();
    SetFlashActive(false);
    ws = GetComponentInChildren<WeaponSlide>();
    updateChamberedBullet();
}

// Falls back to the weapon's own transform, so callers can use the result without a null check.
engine::Transform* RaycastWeapon::Muzzle() const {
    engine::Transform* muzzle = MuzzlePointTransform.Get();
    return muzzle ? muzzle : GetTransform();
}

void RaycastWeapon::updateChamberedBullet() {
    if (engine::Transform* visual = ChamberedBullet.Get())
        visual->GetGameObject()->SetActive(BulletInChamber || EmptyBulletInChamber);
}

// The hand decides which controller is read, so without a grabber or input bridge no binding
// counts as pressed.
bool RaycastWeapon::AnyBinding(const std::vector<GrabbedControllerBinding>& bindings) const {
    const InputBridge* bridge = input.Get();
    const Grabber* hand = thisGrabber.Get();
    if (!bridge || !hand) return false;
    for (GrabbedControllerBinding b : bindings)
        if (bridge->GetGrabbedControllerBinding(b, hand->HandSide)) return true;
    return false;
}

void RaycastWeapon::OnTrigger(float triggerValue) {
    const float v = std::clamp(triggerValue, 0.0f, 1.0f);
    if (engine::Transform* trigger = TriggerTransform.Get())
        trigger->SetLocalEulerAngles(engine::Vector3(v * 15.0f, 0, 0));
    // The gap between 0.5 and 0.75 stops a jittering finger from firing twice. In Semi, a pull to
    // 0.8 fires, and easing to 0.6 and back to 0.8 does nothing until the value has dropped to 0.5
    // or less.
    if (v <= 0.5f) {
        readyToShoot = true;
        playedEmptySound = false;
    }
    if (v >= 0.75f && readyToShoot) {
        Shoot();
        // Automatic stays ready, so Shoot is called again on each further update at 0.75 or more
        // and its own interval check sets the pace.
        readyToShoot = FiringMethod == FiringType::Automatic;
    }
    if (AnyBinding(ReleaseSlideInput)) UnlockSlide();
    if (AnyBinding(EjectInput)) EjectMagazine();
    CheckReloadInput();
    // Needed after Shoot: RemoveBullet refreshes the visual while BulletInChamber is still false,
    // so the refilled chamber shows up only with this second refresh.
    updateChamberedBullet();
    GrabbableEvents::OnTrigger(triggerValue);
}

void RaycastWeapon::CheckReloadInput() {
    // EjectInput and ReloadInput share a default button. The ReloadMethod test keeps a magazine
    // ejection from also refilling the internal counter.
    if (ReloadMethod == ReloadType::InternalAmmo && AnyBinding(ReloadInput)) Reload();
}

void RaycastWeapon::UnlockSlide() {
    if (WeaponSlide* slide = ws.Get()) slide->UnlockBack();
}

void RaycastWeapon::EjectMagazine() {
    if (MagazineSlide* well = GetComponentInChildren<MagazineSlide>()) well->EjectMagazine();
}

void RaycastWeapon::PlayEmptySound(float spatialBlend) {
    VRUtils::Instance()->PlaySpatialClipAt(EmptySound, GetTransform()->Position(), EmptySoundVolume, spatialBlend,
                                           0.0f);
}

void RaycastWeapon::Shoot() {
    const float now = engine::Time::Now();
    const float interval = engine::Time::TimeScale() < 1.0f ? SlowMoRateOfFire : FiringRate;
    // A refused call leaves lastShotTime alone, so attempts made too early do not postpone the
    // next shot. The large negative starting value lets the first shot through.
    if (now - lastShotTime < interval) return;

    if (!BulletInChamber && MustChamberRounds) {
        // Automatic fire calls Shoot repeatedly while the trigger is down; the flag limits this
        // click to one per pull, and OnTrigger clears it on release.
        if (!playedEmptySound) {
            PlayEmptySound(0.5f);
            playedEmptySound = true;
        }
        return;
    }
    if (WeaponSlide* slide = ws.Get(); slide && slide->LockedBack) {
        PlayEmptySound(0.5f);
        return;
    }

    VRUtils::Instance()->PlaySpatialClipAt(GunShotSound, GetTransform()->Position(), GunShotVolume, 1.0f, 0.0f);
    if (Grabbable* g = grab.Get(); g && g->BeingHeld && thisGrabber)
        if (InputBridge* bridge = input.Get()) bridge->VibrateController(0.1f, 0.2f, 0.1f, thisGrabber->HandSide);

    engine::Transform* muzzle = Muzzle();
    if (AlwaysFireProjectile || (FireProjectileInSlowMo && engine::Time::TimeScale() < 1.0f)) {
        if (const engine::GameObject* original = ProjectileTemplate.Get()) {
            engine::GameObject* shot = engine::Object::Instantiate(original, muzzle->Position(), muzzle->Rotation());
            // VelocityChange ignores mass, so ShotForce acts as a speed: 10 adds 10 units per
            // second to a light or heavy projectile alike.
            if (auto* body = shot->GetComponentInChildren<engine::Rigidbody>())
                body->AddForce(muzzle->Forward() * ShotForce, engine::ForceMode::VelocityChange);
            if (auto* projectile = shot->GetComponent<Projectile>(); projectile && !AlwaysFireProjectile)
                projectile->MarkAsRaycastBullet();
            engine::Object::Destroy(shot, 20.0f);
        } else {
            engine::Log::Error("RaycastWeapon: projectile mode needs a ProjectileTemplate", this);
        }
    } else {
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(muzzle->Position(), muzzle->Forward(), hit, MaxRange, ValidLayers,
                                     engine::QueryTriggerInteraction::Ignore))
            OnRaycastHit(hit);
    }
    ApplyRecoil();

    // The fired round leaves the chamber before the next is fed. With one chambered and
    // InternalAmmo at 2, the first two shots refill it and take the count to 1 and 0; the third
    // finds nothing and is the last shot.
    BulletInChamber = false;
    bool lastShot = false;
    if (AutoChamberRounds) {
        if (GetBulletCount() > 0) {
            RemoveBullet();
            BulletInChamber = true;
        } else {
            lastShot = true;
        }
    } else {
        // Without automatic chambering the spent case stays in place until OnWeaponCharged ejects
        // it. Nothing feeds another round before then, so every such shot counts as the last.
        EmptyBulletInChamber = true;
        lastShot = true;
    }
    if (lastShot) {
        slideForcedBack = ForceSlideBackOnLastShot;
        if (WeaponSlide* slide = ws.Get(); slide && ForceSlideBackOnLastShot) slide->LockBack();
    }

    onShootEvent.Invoke();
    lastShotTime = now;

    // A stopped routine never reaches its own step that hides the flash, so it is hidden here
    // first.
    if (shotRoutine.IsRunning()) {
        SetFlashActive(false);
        StopCoroutine(shotRoutine);
    }
    // The slide routine also ejects the casing. Without automatic chambering just the flash plays,
    // as the casing waits for the slide to be worked by hand.
    shotRoutine = StartCoroutine(AutoChamberRounds ? animateSlideAndEject() : doMuzzleFlash());
}

void RaycastWeapon::ApplyRecoil() {
    engine::Rigidbody* body = weaponRigid.Get();
    if (!body || RecoilForce == engine::Vector3::Zero()) return;
    // Spring time is requested before the push, and RecoilForce is turned from the muzzle's axes
    // into world space. The push is a velocity change, so a heavier weapon does not get a smaller
    // kick.
    if (Grabbable* g = grab.Get()) g->RequestSpringTime(RecoilDuration);
    engine::Transform* muzzle = Muzzle();
    body->AddForceAtPosition(muzzle->TransformDirection(RecoilForce), muzzle->Position(),
                             engine::ForceMode::VelocityChange);
}

void RaycastWeapon::OnRaycastHit(const engine::RaycastHit& hit) {
    const engine::Vector3 forward = Muzzle()->Forward();
    ApplyParticleFX(hit.point, engine::Quaternion::FromToRotation(engine::Vector3::Forward(), hit.normal),
                    hit.collider);
    // Force mode depends on mass and step length: 1000 over one 0.02 s step changes a 10 kg body's
    // speed by 2 m/s.
    if (engine::Rigidbody* body = hit.collider ? hit.collider->AttachedRigidbody() : nullptr)
        body->AddForceAtPosition(forward * BulletImpactForce, hit.point, engine::ForceMode::Force);
    // Damageable is looked up on the struck collider's own object, not its parents. The hit event
    // below is raised even when there is none.
    if (Damageable* target = hit.collider ? hit.collider->GetComponent<Damageable>() : nullptr) {
        target->DealDamage(Damage, hit.point, hit.normal, true, GetGameObject(), hit.collider->GetGameObject());
        onDealtDamageEvent.Invoke(Damage);
    }
    onRaycastHitEvent.Invoke(hit);
}

void RaycastWeapon::ApplyParticleFX(engine::Vector3 position, engine::Quaternion rotation, engine::Collider* attachTo) {
    const engine::GameObject* original = HitFXTemplate.Get();
    if (!original) return;
    engine::GameObject* fx = engine::Object::Instantiate(original, position, rotation);
    if (auto* hole = fx->GetComponent<BulletHole>()) hole->TryAttachTo(attachTo);
}

void RaycastWeapon::OnAttachedAmmo() {
    updateChamberedBullet();
    onAttachedAmmoEvent.Invoke();
}

void RaycastWeapon::OnDetachedAmmo() {
    updateChamberedBullet();
    onDetachedAmmoEvent.Invoke();
}

int RaycastWeapon::GetBulletCount() {
    switch (ReloadMethod) {
        case ReloadType::InfiniteAmmo:
            return 9999;
        case ReloadType::ManualClip:
            // Counted afresh from the hierarchy, so attaching or removing a magazine needs no
            // separate counter kept in step.
            return static_cast<int>(GetComponentsInChildren<Bullet>().size());
        case ReloadType::InternalAmmo:
            return static_cast<int>(InternalAmmo);
    }
    return 0;
}

// Callers check GetBulletCount first, because the internal counter is lowered here without a floor
// at zero.
void RaycastWeapon::RemoveBullet() {
    if (ReloadMethod == ReloadType::InfiniteAmmo) return;
    if (ReloadMethod == ReloadType::ManualClip) {
        if (Bullet* bullet = GetComponentInChildren<Bullet>()) {
            // Inactive at once, so it is no longer counted before its destruction at the end of the frame.
            bullet->GetGameObject()->SetActive(false);
            engine::Object::Destroy(bullet->GetGameObject());
        }
    } else {
        InternalAmmo -= 1.0f;
    }
    updateChamberedBullet();
}

// Sets the count instead of adding to it, so 3 left becomes 10, not 13. The chamber is untouched:
// after the last shot, charging is still needed to load a round.
void RaycastWeapon::Reload() { InternalAmmo = MaxInternalAmmo; }

// Charging by hand throws out a live round as well as a spent case. With a round chambered and 5
// in the magazine, it ends with one chambered and 4 left.
void RaycastWeapon::OnWeaponCharged(bool allowCasingEject) {
    if (allowCasingEject && BulletInChamber) {
        ejectCasing();
    } else if (allowCasingEject && EmptyBulletInChamber) {
        ejectCasing();
        EmptyBulletInChamber = false;
    }
    if (GetBulletCount() > 0) {
        RemoveBullet();
        BulletInChamber = true;
    } else {
        BulletInChamber = false;
    }
    // Cleared so that the animation after the next shot may bring the slide forward again.
    slideForcedBack = false;
    onWeaponChargedEvent.Invoke();
}

void RaycastWeapon::ejectCasing() {
    const engine::GameObject* original = BulletCasingTemplate.Get();
    if (!original) {
        engine::Log::Error("RaycastWeapon: ejecting a casing needs a BulletCasingTemplate", this);
        return;
    }
    engine::Transform* at = EjectPointTransform.Get();
    if (!at) at = GetTransform();
    engine::GameObject* casing = engine::Object::Instantiate(original, at->Position(), at->Rotation());
    // The push is along the casing's own x axis, which at spawn matches that of the eject point.
    if (auto* body = casing->GetComponentInChildren<engine::Rigidbody>())
        body->AddRelativeForce(engine::Vector3(1, 0, 0) * BulletCasingForce, engine::ForceMode::VelocityChange);
    engine::Object::Destroy(casing, 5.0f);
}

void RaycastWeapon::SetFlashActive(bool on) {
    if (engine::GameObject* flash = MuzzleFlashObject.Get()) flash->SetActive(on);
}

void RaycastWeapon::RandomFlashLook() {
    engine::GameObject* flash = MuzzleFlashObject.Get();
    if (!flash) return;
    const float s = engine::Random::Range(0.75f, 1.5f);
    flash->GetTransform()->SetLocalScale(engine::Vector3(s, s, s));
    flash->GetTransform()->SetLocalEulerAngles(engine::Vector3(0, 0, engine::Random::Range(0.0f, 90.0f)));
}

engine::Routine RaycastWeapon::doMuzzleFlash() {
    SetFlashActive(true);
    co_await engine::Wait::Seconds(0.05f);
    // The look changes halfway through the 0.1 s flash, so one shot shows two shapes.
    RandomFlashLook();
    co_await engine::Wait::Seconds(0.05f);
    SetFlashActive(false);
}

engine::Routine RaycastWeapon::animateSlideAndEject() {
    SetFlashActive(true);
    const engine::Vector3 back(0, 0, SlideDistance);
    if (engine::Transform* slide = SlideTransform.Get()) {
        int frames = 0;
        bool arrived = false;
        while (!arrived) {
            // The raw slide pointer is kept across suspensions, during which the object may be
            // destroyed, so the Ref is tested again before the pointer is used.
            if (!SlideTransform) co_return;
            slide->SetLocalPosition(
                    engine::Vector3::MoveTowards(slide->LocalPosition(), back, slideSpeed * engine::Time::DeltaTime()));
            arrived = engine::Vector3::Distance(slide->LocalPosition(), back) <= minSlideDistance;
            ++frames;
            if (frames == 1) RandomFlashLook();
            // Caps the backward travel at two frames. At 1 unit per second and 90 frames per
            // second the slide covers about 0.022 of its 0.028, and the assignment after the loop
            // closes the rest.
            if (frames >= 2) {
                arrived = true;
                SetFlashActive(false);
            }
            co_await engine::Wait::EndOfFrame();
        }
        if (!SlideTransform) co_return;
        slide->SetLocalPosition(back);
    } else {
        co_await engine::Wait::EndOfFrame();
        RandomFlashLook();
        co_await engine::Wait::EndOfFrame();
        SetFlashActive(false);
    }
    co_await engine::Wait::EndOfFrame();
    // Covers a slide that arrives in its first frame, where the loop ends before its own step that
    // hides the flash.
    SetFlashActive(false);
    ejectCasing();
    co_await engine::Wait::EndOfFrame();
    engine::Transform* slide = SlideTransform.Get();
    // Shoot sets slideForcedBack before starting this routine, so after the last shot the slide
    // stays back.
    if (slideForcedBack || !slide) co_return;
    // Forward travel has no frame cap and runs at slideSpeed to local zero, the slide's rest
    // position; 0.028 at 1 unit per second takes about three frames at 90 per second.
    while (SlideTransform &&
           engine::Vector3::Distance(slide->LocalPosition(), engine::Vector3::Zero()) > minSlideDistance) {
        slide->SetLocalPosition(engine::Vector3::MoveTowards(slide->LocalPosition(), engine::Vector3::Zero(),
                                                             slideSpeed * engine::Time::DeltaTime()));
        co_await engine::Wait::EndOfFrame();
    }
}

}  // namespace Voq::Samples
