#pragma once

#include "core/content/PropID.h"
#include "engine/content/JsonMapper.h"
#include "engine/events/Event.h"
#include "vr_framework/grab/SnapZone.h"

namespace Game {

class Prop;

/// A prop slot's snap zone: it takes only props whose id lies inside its mask (a prop with id None fits every
/// zone), and by default leaves a snapped prop grabbable.
class PropSnapZone : public Voq::SnapZone {
public:
    bool disableGrabbable = false;
    PropID allowPropIDs = PropID::None;  ///< overwritten by the slot's initialisation
    engine::Event<Voq::Grabbable*, Voq::Grabbable*> onSwapped;
    engine::Event<PropSnapZone*, Voq::Grabbable*> onSnapped;

    PropID AllowedPropIDs() const { return allowPropIDs; }
    void SetAllowedPropIDs(PropID mask) { allowPropIDs = mask; }
    /// Whether a prop with that id fits the mask: no bit outside it.
    static bool Fits(PropID id, PropID mask);
    /// Snaps the prop's grabbable into the zone, first taking it out of another zone that holds it.
    void ForceSnap(Prop* prop);

    bool CanGrab(Voq::Grabbable* grabbable) override;
    void Swapped(Voq::Grabbable* oldItem, Voq::Grabbable* newItem) override;
    void OnSnap(Voq::Grabbable* grabbable) override;
    void DisableGrabbable(Voq::Grabbable* grabbable) override;

    ENGINE_FIELDS_WITH_BASE(PropSnapZone, Voq::SnapZone, disableGrabbable, allowPropIDs)
};

/// A zone that never takes a prop by itself: only a forced snap puts one in.
class DestinationPropSnapZone : public PropSnapZone {
public:
    bool CanGrab(Voq::Grabbable*) override { return false; }
};

}  // namespace Game
