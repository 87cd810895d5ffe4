#pragma once

#include <memory>
#include <string>

#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class Collider;
}  // namespace engine

namespace Voq {
class Grabbable;
class Grabber;
class GrabberArea;
}  // namespace Voq

namespace Voq::Samples {

class RaycastWeapon;

/// A gun's magazine well. A magazine whose name contains AcceptableMagazineName slides in along the well's axis,
/// snaps and locks when pushed home (not within a second of being grabbed, nor within 0.1 s of an eject), and comes
/// out when pulled past ClipUnsnapDistance, ejected, or grabbed from the well's grab area.
class MagazineSlide : public engine::MonoBehaviour {
public:
    std::string AcceptableMagazineName = "Clip";
    engine::Ref<Grabbable> AttachedWeapon;
    float ClipSnapDistance = 0.075f;
    float ClipUnsnapDistance = 0.15f;
    float EjectForce = 1.0f;
    engine::Ref<Grabbable> HeldMagazine;
    engine::Ref<engine::Collider> HeldCollider;  ///< the magazine's collider, disabled while in the well
    float MagazineDistance = 0.0f;               ///< last distance, for inspection
    std::shared_ptr<engine::AudioClip> ClipAttachSound;
    std::shared_ptr<engine::AudioClip> ClipDetachSound;

    /// Locked in place.
    bool MagazineInPlace() const { return magazineInPlace; }

    void OnCreated() override;
    void OnLateFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;

    virtual void AttachGrabbableMagazine(Grabbable* mag, engine::Collider* magCollider);
    /// The gun's eject input.
    void EjectMagazine();
    /// Hands the magazine to a grabber.
    void OnGrabClipArea(Grabber* grabbedBy);

    ENGINE_FIELDS(MagazineSlide, AcceptableMagazineName, AttachedWeapon, ClipSnapDistance, ClipUnsnapDistance,
                  EjectForce, HeldMagazine, HeldCollider, ClipAttachSound, ClipDetachSound)

protected:
    void CheckGrabClipInput();
    void attachMagazine();
    Grabbable* detachMagazine();
    engine::Routine EjectMagRoutine(engine::Ref<Grabbable> mag);

    bool magazineInPlace = false;
    bool lockedInPlace = false;
    engine::Ref<RaycastWeapon> parentWeapon;
    engine::Ref<GrabberArea> grabClipArea;
    float lastEjectTime = -1.0e9f;
};

}  // namespace Voq::Samples
