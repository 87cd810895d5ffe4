#pragma once

#include <memory>

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/Vector3.h"

namespace engine {
class AudioClip;
class AudioSource;
class Rigidbody;
}  // namespace engine

namespace Voq {
class Grabbable;
}

namespace Voq::Samples {

class RaycastWeapon;

/// The grabbable slide on top of a sample gun. Pulled fully back it charges the gun (casing out, next bullet in);
/// it must return to the front before it charges again. The gun locks it back on its last shot; grabbing it, or the
/// gun's release input, lets it snap forward and charge the gun without ejecting.
class WeaponSlide : public engine::MonoBehaviour {
public:
    float MinLocalZ = -0.03f;  ///< local z pulled fully back
    float MaxLocalZ = 0.0f;    ///< local z forward
    bool LockedBack = false;
    std::shared_ptr<engine::AudioClip> SlideReleaseSound;
    std::shared_ptr<engine::AudioClip> LockedBackSound;
    bool ZeroMassWhenNotHeld = true;

    void OnStarted() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

    virtual void LockBack();
    virtual void UnlockBack();
    /// Around a teleport: holds the slide where it is while only the gun is held.
    virtual void LockSlidePosition();
    virtual void UnlockSlidePosition();

    ENGINE_FIELDS(WeaponSlide, MinLocalZ, MaxLocalZ, LockedBack, SlideReleaseSound, LockedBackSound,
                  ZeroMassWhenNotHeld)

protected:
    bool Held() const;
    void onSlideBack();
    void onSlideForward();
    engine::Routine UnlockSlideRoutine();

    bool slidingBack = true;
    engine::Ref<RaycastWeapon> parentWeapon;
    engine::Ref<Grabbable> parentGrabbable;
    engine::Vector3 initialLocalPos;
    engine::Ref<Grabbable> thisGrabbable;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::Rigidbody> rigid;
    float initialMass = 1.0f;
    engine::Vector3 _lockPosition;
    bool lockSlidePosition = false;

private:
    engine::SubscriptionId _beforeTeleport = 0, _afterTeleport = 0;
};

}  // namespace Voq::Samples
