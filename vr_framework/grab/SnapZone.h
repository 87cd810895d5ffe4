#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipResources.h"
#include "engine/content/Resources.h"
#include "engine/content/JsonMapper.h"
#include "engine/content/ObjectReferences.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "vr_framework/grab/GrabbableEvents.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace Voq {

class Grabbable;
class GrabbablesInTrigger;
class SnapZoneOffset;

/// A socket that holds one grabbable. An item let go inside the zone's catchment area (a GrabbablesInTrigger on the
/// same object) is taken: parented, placed at its offset, optionally scaled, made kinematic, its colliders and its
/// Grabbable switched off. When a hand takes it again, or code moves it away, the zone lets it go and restores it.
/// The held item is a weak handle: a destroyed item leaves the zone empty.
class SnapZone : public engine::MonoBehaviour {
public:
    engine::Ref<Grabbable> HeldItem;
    engine::Ref<Grabbable> StartingItem;
    bool CanDropItem = true;
    bool CanSwapItem = true;
    bool CanRemoveItem = true;
    float ScaleItem = 1.0f;
    bool changeScale = false;
    bool DisableColliders = true;
    bool DuplicateItemOnGrab = false;
    float MaxDropTime = 0.1f;
    float LastSnapTime = 0.0f;
    std::vector<std::string> OnlyAllowNames;
    std::vector<std::string> ExcludeTransformNames;
    std::shared_ptr<engine::AudioClip> SoundOnSnap;
    std::shared_ptr<engine::AudioClip> SoundOnUnsnap;
    /// Raised with the item at snap; OnSnap follows it.
    GrabbableEvent OnSnapEvent;
    GrabbableEvent OnDetachEvent;
    engine::Ref<Grabbable> ClosestGrabbable;

    void OnCreated() override;
    void OnStarted() override;
    void OnFrame() override;

    // Virtual operations, in slot order.
    virtual bool CanGrab(Grabbable* /*item*/) { return true; }
    virtual void Swapped(Grabbable* /*oldItem*/, Grabbable* /*newItem*/) {}
    virtual void OnSnap(Grabbable* /*item*/) {}
    virtual bool CanSwap(Grabbable* closest);
    virtual bool CanSnapGrabbable(Grabbable* g);
    virtual void GrabGrabbable(Grabbable* item);
    virtual void DisableGrabbable(Grabbable* item);
    virtual void GrabEquipped(class Grabber* grabber);
    virtual bool CanBeRemoved();
    virtual void ReleaseAll();

    ENGINE_FIELDS(SnapZone, HeldItem, StartingItem, CanDropItem, CanSwapItem, CanRemoveItem, ScaleItem, changeScale,
                  DisableColliders, DuplicateItemOnGrab, MaxDropTime, OnlyAllowNames, ExcludeTransformNames,
                  SoundOnSnap, SoundOnUnsnap, OnSnapEvent, OnDetachEvent)

private:
    Grabbable* getClosestGrabbable();
    void disableGrabbable(Grabbable* item);

    float _scaleTo = 1.0f;
    std::vector<engine::Ref<engine::Collider>> disabledColliders;
    engine::Ref<GrabbablesInTrigger> gZone;
    engine::Ref<engine::Rigidbody> heldItemRigid;
    bool heldItemWasKinematic = false;
    engine::Ref<Grabbable> trackedItem;
    engine::Ref<SnapZoneOffset> offset;
    engine::Ref<Grabbable> _heldSeen;  // the item as last seen, to notice its destruction
};

/// Local position and Euler angles of an item inside any zone.
class SnapZoneOffset : public engine::MonoBehaviour {
public:
    engine::Vector3 LocalPositionOffset;
    engine::Vector3 LocalRotationOffset;

    ENGINE_FIELDS(SnapZoneOffset, LocalPositionOffset, LocalRotationOffset)
};

/// An item's scale factor inside zones that scale.
class SnapZoneScale : public engine::MonoBehaviour {
public:
    float Scale = 0.5f;

    ENGINE_FIELDS(SnapZoneScale, Scale)
};

}  // namespace Voq
