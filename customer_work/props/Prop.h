#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/content/IPropIdentity.h"
#include "core/content/PropID.h"
#include "customer_work/props/IPropHeadHitter.h"
#include "engine/animation/SpringBoneCollider.h"
#include "engine/content/JsonMapper.h"
#include "engine/core/Behaviour.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/events/SerializedEvent.h"

namespace engine {
class BoxCollider;
}

namespace Voq {
class Grabbable;
class Grabber;
class GrabbableSceneEvents;
}  // namespace Voq

namespace Game {

class PropGrabStateChecker;

/// An accessory a customer can wear (glasses, earrings): a grabbable object that carries its PropID. Copies of
/// the same prop sit on a stand and in each matching slot of each customer; its slot initialises, shows, hides
/// and finally destroys it. Hovering it in a session outlines it; grabbing hides the outline.
class Prop : public engine::MonoBehaviour, public IPropIdentity {
public:
    PropID propID = PropID::None;
    engine::Event<Prop*> onGrab;
    engine::Event<Prop*> onRelease;

    PropID GetPropID() const override { return propID; }
    bool IsReady() const { return _isReady; }
    /// The companions on the prop's own object, looked up at each use.
    Voq::Grabbable* Grabbable() const;
    Voq::GrabbableSceneEvents* GrabbableEvents() const;
    PropGrabStateChecker* PropGrabState() const;
    /// The prop's spring-bone colliders (only subclasses make them).
    const std::vector<engine::Ref<engine::SpringBoneCollider>>& SpringBoneColliders() const {
        return _springBoneColliders;
    }
    /// The head hitters below the prop, found by Init.
    const std::vector<engine::Ref<engine::Component>>& HeadHitters() const { return _headHitters; }
    /// Neither the phone's rotate-camera nor its pick-tool tutorial holds the outlines.
    static bool CanManageOutline();
    /// The analytics id: the name of the PropID value ("Glasses_3", "None").
    std::string AnalyticsId() const;

    // Virtual operations, in slot order.
    virtual void SetOutlineVisible(bool isVisible);
    /// Once per prop, from its slot: lifted out of a snap zone parent, grabbable and grab state initialised, head
    /// hitters collected, events subscribed, ready.
    virtual void Init(int propGroup);
    virtual std::vector<engine::Ref<engine::SpringBoneCollider>> CreateSpringBoneColliders();
    virtual void SubscribeToEvents();
    virtual void OnGrab(Voq::Grabber* grabber);
    virtual void OnRelease();
    /// Activates or deactivates the object; snapping allowed only while shown; a hidden prop goes back to its
    /// grabbable's original parent.
    virtual void SetVisible(bool isVisible);
    virtual void OnGameReady() {}
    virtual void Cleanup() {}

    /// The outline rules of hovering: shown in a session, hidden on leaving; both only while outlines are managed.
    void OnBecomesClosestGrabbable();
    void OnNoLongerClosestGrabbable();
    void OnBecomesRemoteClosestGrabbable() { OnBecomesClosestGrabbable(); }
    void OnNoLongerRemoteClosestGrabbable() { OnNoLongerClosestGrabbable(); }

    /// Adds the prop's enabled colliders to the physics world again, so they join the body of the hand that holds
    /// the prop (or become static again once it is let go).
    void RelinkColliders();
    /// Every enabled-or-not collider below the prop on active objects.
    void SetCollidersActive(bool isActive);
    void SetSpringBonesCollidersActive(bool areActive);
    void SetHeadHeatersActive(bool areActive);
    /// For subclasses: a child "SpringBoneCollider" under the box's object, at the box's centre with identity local
    /// rotation, carrying a box spring-bone collider of the box's size.
    static engine::SpringBoneCollider* CreateSpringBoneCollider(const engine::BoxCollider& boxCollider);

    void OnDestroyed() override;

    ENGINE_FIELDS(Prop, propID)

protected:
    std::vector<engine::Ref<engine::SpringBoneCollider>> _springBoneColliders;

private:
    void Unsubscribe();

    bool _isReady = false;
    std::vector<engine::Ref<engine::Component>> _headHitters;
    engine::Ref<Voq::GrabbableSceneEvents> _subscribedEvents;
    std::vector<engine::SubscriptionId> _grabListeners;
    // Release and the closest hooks; the events live in _subscribedEvents, checked before each removal.
    std::vector<std::pair<engine::SerializedEvent<>*, engine::SubscriptionId>> _simpleListeners;
};

/// An earring: a prop that behaves exactly as the base.
class Earring : public Prop {
public:
    void SubscribeToEvents() override { Prop::SubscribeToEvents(); }
    /// Whether one of the player's hands holds an item with an Earring (false without a player).
    static bool IsHoldingAnyEarring(const std::vector<Voq::Grabber*>& playerHands);
};

}  // namespace Game
