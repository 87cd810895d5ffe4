/*
 * Turns the local z of a gun's slide into charge events for the weapon on its parent. Each frame
 * clamps the slide between MinLocalZ and MaxLocalZ, and slidingBack acts as the latch: true means
 * the next touch of the back stop charges the gun, and only reaching the front sets it again.
 * LockedBack pins the slide at the back until it is grabbed or UnlockBack is called. A separate
 * lock freezes it around a teleport and takes precedence over both.
 */
#include "vr_samples/combat/WeaponSlide.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/Wait.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/VRUtils.h"
#include "vr_framework/locomotion/PlayerTeleport.h"
#include "vr_samples/combat/ClipInterval.h"
#include "vr_samples/combat/RaycastWeapon.h"

namespace Voq::Samples {

void WeaponSlide::OnStarted() {
    // Only x and y of this position are used later, to keep the slide on its rail; z comes from
    // the two limits.
    initialLocalPos = GetTransform()->LocalPosition();
    audioSource = GetComponent<engine::AudioSource>();
    if (engine::Transform* parent = GetTransform()->Parent()) {
        parentWeapon = parent->GetComponent<RaycastWeapon>();
        parentGrabbable = parent->GetComponent<Grabbable>();
    }
    thisGrabbable = GetComponent<Grabbable>();
    rigid = GetComponent<engine::Rigidbody>();
    if (engine::Rigidbody* body = rigid.Get()) initialMass = body->Mass();
    if (RaycastWeapon* gun = parentWeapon.Get()) {
        auto* mine = GetComponent<engine::Collider>();
        auto* its = gun->GetComponent<engine::Collider>();
        // The slide overlaps the gun it rides on, so their colliders must not push each other
        // apart.
        if (mine && its) engine::Physics::IgnoreCollision(*mine, *its, true);
    }
}

void WeaponSlide::OnEnabled() {
    // The handlers hold a Ref rather than a bare this, so a call that arrives after the slide is
    // destroyed does nothing.
    _beforeTeleport = PlayerTeleport::OnBeforeTeleport().Subscribe([self = engine::Ref<WeaponSlide>(this)] {
        if (WeaponSlide* s = self.Get()) s->LockSlidePosition();
    });
    _afterTeleport = PlayerTeleport::OnAfterTeleport().Subscribe([self = engine::Ref<WeaponSlide>(this)] {
        if (WeaponSlide* s = self.Get()) s->UnlockSlidePosition();
    });
}

void WeaponSlide::OnDisabled() {
    PlayerTeleport::OnBeforeTeleport().Unsubscribe(_beforeTeleport);
    PlayerTeleport::OnAfterTeleport().Unsubscribe(_afterTeleport);
}

bool WeaponSlide::Held() const {
    return (thisGrabbable && thisGrabbable->BeingHeld) || (parentGrabbable && parentGrabbable->BeingHeld);
}

void WeaponSlide::OnFrame() {
    engine::Transform* t = GetTransform();
    // While frozen, the limits are not checked either, so a teleport cannot charge the gun.
    if (lockSlidePosition) {
        t->SetLocalPosition(_lockPosition);
        return;
    }
    const float z = t->LocalPosition().z;
    const engine::Vector3 back(initialLocalPos.x, initialLocalPos.y, MinLocalZ);
    if (LockedBack) {
        t->SetLocalPosition(back);
        // UnlockBack clears LockedBack, so a grabbed slide falls through to the limit checks in
        // this same frame. The latch is off by then, so still being at the back does not charge
        // again.
        if (thisGrabbable && thisGrabbable->BeingHeld) UnlockBack();
        if (LockedBack) return;
    }
    // With the default limits, a pull to -0.035 snaps to -0.03 and charges once. Letting go to
    // -0.01 changes nothing; only reaching 0 sets the latch for another charge.
    if (z <= MinLocalZ) {
        t->SetLocalPosition(back);
        if (slidingBack) onSlideBack();
    } else if (z >= MaxLocalZ) {
        t->SetLocalPosition(engine::Vector3(initialLocalPos.x, initialLocalPos.y, MaxLocalZ));
        if (!slidingBack) onSlideForward();
    }
}

void WeaponSlide::OnPhysicsStep() {
    if (!ZeroMassWhenNotHeld) return;
    // While the gun is not held its slide weighs next to nothing; the mass read at start returns
    // when the gun is picked up.
    if (engine::Rigidbody* body = rigid.Get())
        body->SetMass(parentGrabbable && parentGrabbable->BeingHeld ? initialMass : 0.0001f);
}

void WeaponSlide::onSlideBack() {
    // The two handlers play adjoining stretches of one clip: 0 to 0.2 here, 0.2 to 0.35 on the way
    // forward.
    if (Held())
        if (engine::AudioSource* audio = audioSource.Get()) PlayClipInterval(*audio, 0.0f, 0.2f, 0.9f);
    if (RaycastWeapon* gun = parentWeapon.Get()) gun->OnWeaponCharged(true);
    slidingBack = false;
}

void WeaponSlide::onSlideForward() {
    if (Held())
        if (engine::AudioSource* audio = audioSource.Get()) PlayClipInterval(*audio, 0.2f, 0.35f, 1.0f);
    slidingBack = true;
}

void WeaponSlide::LockBack() {
    if (LockedBack) return;
    if (Held()) VRUtils::Instance()->PlaySpatialClipAt(LockedBackSound, GetTransform()->Position(), 1.0f, 0.8f);
    LockedBack = true;
}

void WeaponSlide::UnlockBack() {
    if (!LockedBack) return;
    if (Held()) VRUtils::Instance()->PlaySpatialClipAt(SlideReleaseSound, GetTransform()->Position(), 1.0f, 0.9f);
    LockedBack = false;
    // The release has charged the gun: the slide, still at its back stop, must reach the front before it charges
    // again, or its next frame would eject the round just chambered.
    slidingBack = false;
    if (RaycastWeapon* gun = parentWeapon.Get()) gun->OnWeaponCharged(false);
}

void WeaponSlide::LockSlidePosition() {
    // A slide in the player's hand keeps following that hand. A repeated call keeps the position
    // stored first.
    if (parentGrabbable && parentGrabbable->BeingHeld && !(thisGrabbable && thisGrabbable->BeingHeld) &&
        !lockSlidePosition) {
        _lockPosition = GetTransform()->LocalPosition();
        lockSlidePosition = true;
    }
}

void WeaponSlide::UnlockSlidePosition() {
    if (lockSlidePosition && GetGameObject()->ActiveInHierarchy()) StartCoroutine(UnlockSlideRoutine());
}

engine::Routine WeaponSlide::UnlockSlideRoutine() {
    // OnFrame goes on pinning the slide during this wait, so it stays put until the gun has
    // settled after the teleport.
    co_await engine::Wait::Seconds(0.2f);
    lockSlidePosition = false;
}

}  // namespace Voq::Samples
