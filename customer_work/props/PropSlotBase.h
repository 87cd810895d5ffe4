#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/content/PropID.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

namespace engine {
class Transform;
}

namespace Voq {
class Grabbable;
class GrabbableSceneEvents;
}  // namespace Voq

namespace Game {

class Prop;
class PropSnapZone;

/// A place holding a set of prop copies and one snap zone: a stand in the salon, or glasses or an ear on a
/// customer. Showing a prop activates the slot's copy and snaps it into the zone.
class PropSlotBase : public engine::MonoBehaviour {
public:
    bool showPropsExclusively = false;  ///< hidden while a customer shows the same prop exclusively

    const std::vector<engine::Ref<Prop>>& Props() const { return _props; }
    bool Initialized() const { return _initialized; }
    int Group() const { return _group; }
    void SetGroup(int group) { _group = group; }
    bool HasPropGroup() const { return _group > 0; }
    bool IsStandSlot() const { return _group <= 0; }
    /// The PropSnapZone on the slot's object (looked up once); a missing one is reported and thrown.
    PropSnapZone* SnapZone();
    /// The zone's mask; a slot without a zone is reported and thrown.
    PropID AllowedPropIDs();
    /// The id of the prop the zone holds, None when empty or not a prop.
    PropID ActiveProps();
    /// The slot object's grab events (looked up at each use), or null.
    Voq::GrabbableSceneEvents* SnapZoneEvents() const;

    /// Once: collects the props below propsParent, renames and initialises them, sets the zone's mask from their
    /// ids, registers with the props manager and wires the zone's snap events.
    virtual void Init(engine::Transform* propsParent, const std::string& namePrefix);
    /// Hides the props outside props (unless held), shows and snaps the others; then, when exclusive, lets the
    /// other exclusive slots follow.
    void ShowProps(PropID props, bool exclusiveView);
    void ForceShowChild() { ShowProps(AllowedPropIDs(), false); }
    void ForceShow(PropID id);
    void ForceHide(PropID id, bool handleHeldByGrabbers);
    /// The first prop of the slot whose id contains, or is contained in, id; null for None or no match.
    Prop* LookupPropByID(PropID id) const;
    void DisableAllProps();
    void ForceHideOutline();
    void OnGameReady();

    /// Logs one error: the message, the component's path and the session (customer) information.
    static void LogErrorGameState(const engine::Component* component, const std::string& message);

    void OnDestroyed() override;

    ENGINE_FIELDS(PropSlotBase, showPropsExclusively)

protected:
    void OnSnap(Voq::Grabbable* grabbable);
    void OnDetach(Voq::Grabbable* grabbable);

private:
    void ReplaceHeldByCopy(Prop& prop);

    std::vector<engine::Ref<Prop>> _props;
    engine::Ref<PropSnapZone> _snapZone;
    bool _initialized = false;
    int _group = -1;
    engine::SubscriptionId _snapListener = 0, _detachListener = 0;
    // The hover listeners a snapped prop has on the slot's grab events.
    struct HoverListeners {
        engine::Ref<Voq::GrabbableSceneEvents> events;
        engine::SubscriptionId becomes = 0, noLonger = 0;
    };
    std::unordered_map<const Prop*, HoverListeners> _hoverListeners;
};

}  // namespace Game
