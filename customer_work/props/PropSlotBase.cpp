/*
 * Runs a slot that holds a set of prop copies and one snap zone. Init gathers the props, gives the
 * zone the union of their ids as its mask and subscribes OnSnap and OnDetach; ShowProps then
 * hides, shows and snaps props against a requested mask. While a prop sits in the zone, the slot's
 * hover events are forwarded to it through listeners kept per prop. The group decides what happens
 * to a held prop: a slot with a group takes it from the hand, a stand leaves it there.
 */
#include "customer_work/props/PropSlotBase.h"

#include <exception>
#include <stdexcept>

#include "core/content/Character.h"
#include "core/content/Scenario.h"
#include "core/session/GameManager.h"
#include "core/utils/TransformUtils.h"
#include "customer_work/props/Prop.h"
#include "customer_work/props/PropSnapZone.h"
#include "customer_work/props/PropsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/GrabbableSceneEvents.h"
#include "vr_framework/grab/Grabber.h"

namespace Game {

namespace {

// True when either id holds all bits of the other: 6 and 2 match in both orders, 6 and 3 do not,
// as they share only bit 2. Zero matches everything, so LookupPropByID rules out None on both
// sides before calling this.
bool Contains(PropID a, PropID b) {
    const auto x = static_cast<std::int32_t>(a), y = static_cast<std::int32_t>(b);
    return (x & y) == y || (x & y) == x;
}

}  // namespace

void PropSlotBase::LogErrorGameState(const engine::Component* component, const std::string& message) {
    // Callers throw their own error right after this report, so a standard exception raised while
    // collecting the details is logged here instead of replacing theirs.
    try {
        std::string report = ">> Error msg: " + message + "\n";
        if (!component) {
            report += "Parent: null";
        } else {
            report += "Parent: " + TransformUtils::GetFullPathStr(component->GetTransform()) + "\nSession: ";
            GameManager* manager = GameManager::Instance();
            auto scenario = manager ? manager->CurrentScenario() : nullptr;
            // The tests run in this order because each pointer is reached through the one before
            // it.
            if (!manager)
                report += "null GameManager";
            else if (!scenario)
                report += "null CurrentScenario";
            else if (!scenario->ScenarioCharacter())
                report += "null ScenarioCharacter";
            else
                report += "scenario: " + scenario->id + "\ncharacter: " + scenario->ScenarioCharacter()->characterName;
        }
        engine::Log::Error(report, component);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(">> Unexpected exception occurred ") + e.what(), component);
    }
}

PropSnapZone* PropSlotBase::SnapZone() {
    if (!_snapZone) {
        _snapZone = GetComponent<PropSnapZone>();
        // A failed lookup is not remembered: the next call searches again.
        if (!_snapZone) {
            LogErrorGameState(this, "Null slot");
            throw std::runtime_error("The prop slot " + GetGameObject()->Name() + " has no PropSnapZone");
        }
    }
    return _snapZone.Get();
}

PropID PropSlotBase::AllowedPropIDs() {
    if (!_snapZone) _snapZone = GetComponent<PropSnapZone>();
    if (!_snapZone) {
        LogErrorGameState(this, "snapZone is null");
        throw std::runtime_error("The prop slot " + GetGameObject()->Name() + " has no PropSnapZone");
    }
    return _snapZone->AllowedPropIDs();
}

PropID PropSlotBase::ActiveProps() {
    Voq::Grabbable* held = SnapZone()->HeldItem.Get();
    Prop* prop = held ? held->GetComponent<Prop>() : nullptr;
    return prop ? prop->GetPropID() : PropID::None;
}

Voq::GrabbableSceneEvents* PropSlotBase::SnapZoneEvents() const { return GetComponent<Voq::GrabbableSceneEvents>(); }

void PropSlotBase::Init(engine::Transform* propsParent, const std::string& namePrefix) {
    if (_initialized) return;
    _initialized = true;
    _props.clear();
    if (propsParent)
        for (Prop* prop : propsParent->GetGameObject()->GetComponentsInChildren<Prop>(true)) _props.emplace_back(prop);
    // The mask is the union of the props' ids: props with ids 1 and 4 give 5, and the zone then
    // accepts 1, 4 or 5 but not 2.
    PropID mask = PropID::None;
    for (const auto& ref : _props) {
        Prop* prop = ref.Get();
        if (!namePrefix.empty()) prop->GetGameObject()->SetName(namePrefix + "-" + prop->GetGameObject()->Name());
        // The group is handed over here, so SetGroup has to be called before Init for the props to
        // receive it.
        prop->Init(_group);
        mask = mask | prop->GetPropID();
    }
    PropSnapZone* zone = SnapZone();
    zone->SetAllowedPropIDs(mask);
    if (PropsManager* manager = PropsManager::Instance()) manager->RegisterPropSlot(this);
    engine::Ref<PropSlotBase> self(this);
    _snapListener = zone->OnSnapEvent.AddListener([self](Voq::Grabbable* g) {
        if (PropSlotBase* s = self.Get()) s->OnSnap(g);
    });
    _detachListener = zone->OnDetachEvent.AddListener([self](Voq::Grabbable* g) {
        if (PropSlotBase* s = self.Get()) s->OnDetach(g);
    });
}

void PropSlotBase::ShowProps(PropID props, bool exclusiveView) {
    PropSnapZone* zone = SnapZone();
    // Looping over a copy of the list keeps the iteration valid whatever the drop and snap calls
    // below set off.
    for (const auto& ref : std::vector<engine::Ref<Prop>>(_props)) {
        Prop* prop = ref.Get();
        if (!prop) continue;
        Voq::Grabbable* grabbable = prop->Grabbable();
        const bool held = grabbable && grabbable->BeingHeld;
        // With props = 5, a prop with id 4 goes on to be shown, while one with id 6 is hidden
        // because its bit 2 lies outside. A held prop that does not fit stays visible in the hand.
        if (!PropSnapZone::Fits(prop->GetPropID(), props)) {
            if (!held) prop->SetVisible(false);
            continue;
        }
        if (held && HasPropGroup()) ReplaceHeldByCopy(*prop);
        // Read again because the replacement above may have dropped the prop. On a stand a held
        // prop is left alone, neither shown nor snapped; on a slot with a group it is snapped in
        // either case.
        const bool stillHeld = grabbable && grabbable->BeingHeld;
        if (!stillHeld || HasPropGroup()) {
            prop->SetVisible(true);
            zone->ForceSnap(prop);
        }
    }
    if (exclusiveView)
        if (PropsManager* manager = PropsManager::Instance()) manager->ShowExclusiveProps(this, props);
}

// Frees the slot's own prop for snapping by giving the hand another copy of it. The drop comes
// first so that the hand is empty when it grabs the copy; if no free copy is found, it stays
// empty. Without a primary grabber nothing changes.
void PropSlotBase::ReplaceHeldByCopy(Prop& prop) {
    Voq::Grabbable* grabbable = prop.Grabbable();
    Voq::Grabber* grabber = grabbable ? grabbable->GetPrimaryGrabber() : nullptr;
    if (!grabber) return;
    grabbable->DropItem(grabber, true, true);
    PropsManager* manager = PropsManager::Instance();
    Prop* copy = manager ? manager->FindFreePropCopy(&prop) : nullptr;
    if (Voq::Grabbable* copyGrabbable = copy ? copy->Grabbable() : nullptr) grabber->GrabGrabbable(copyGrabbable);
}

// List order decides between several matches: with ids 1 and 3 in that order, asking for 3 returns
// the prop with id 1, since 1 is contained in 3.
Prop* PropSlotBase::LookupPropByID(PropID id) const {
    if (id == PropID::None) return nullptr;
    for (const auto& ref : _props)
        if (Prop* prop = ref.Get(); prop && prop->GetPropID() != PropID::None && Contains(prop->GetPropID(), id))
            return prop;
    return nullptr;
}

void PropSlotBase::ForceHide(PropID id, bool handleHeldByGrabbers) {
    Prop* prop = LookupPropByID(id);
    if (!prop) return;
    Voq::Grabbable* grabbable = prop->Grabbable();
    // With the flag set, a prop in someone's hand is left as it is.
    if (handleHeldByGrabbers && grabbable && grabbable->BeingHeld) return;
    PropSnapZone* zone = SnapZone();
    // The zone lets go before the prop is hidden, so it does not keep holding an invisible item.
    // Another item in the zone is not touched.
    if (grabbable && zone->HeldItem.Get() == grabbable) zone->ReleaseAll();
    prop->SetVisible(false);
}

void PropSlotBase::ForceShow(PropID id) {
    Prop* prop = LookupPropByID(id);
    if (!prop) return;
    prop->SetVisible(true);
    SnapZone()->ForceSnap(prop);
}

void PropSlotBase::DisableAllProps() {
    for (const auto& ref : _props)
        if (Prop* prop = ref.Get()) prop->SetVisible(false);
}

void PropSlotBase::ForceHideOutline() {
    for (const auto& ref : _props)
        if (Prop* prop = ref.Get()) prop->SetOutlineVisible(false);
}

void PropSlotBase::OnGameReady() {
    for (const auto& ref : _props)
        if (Prop* prop = ref.Get()) prop->OnGameReady();
}

// Forwards the slot's closest-grabbable events to the snapped prop. An item without a Prop, or a
// slot without grab events, gets no listeners.
void PropSlotBase::OnSnap(Voq::Grabbable* grabbable) {
    Prop* prop = grabbable ? grabbable->GetGameObject()->GetComponentInChildren<Prop>(true) : nullptr;
    Voq::GrabbableSceneEvents* events = SnapZoneEvents();
    if (!prop || !events) return;
    OnDetach(grabbable);  // never twice
    engine::Ref<Prop> target(prop);
    HoverListeners listeners;
    // The event object is stored with the ids because SnapZoneEvents() searches anew at each use,
    // and the listeners must be removed from the object they were added to.
    listeners.events = events;
    listeners.becomes = events->onBecomesClosestGrabbable.AddListener([target] {
        if (Prop* p = target.Get()) p->OnBecomesClosestGrabbable();
    });
    listeners.noLonger = events->onNoLongerClosestGrabbable.AddListener([target] {
        if (Prop* p = target.Get()) p->OnNoLongerClosestGrabbable();
    });
    // The raw pointer serves only as a key and is not dereferenced through the map.
    _hoverListeners[prop] = listeners;
}

void PropSlotBase::OnDetach(Voq::Grabbable* grabbable) {
    Prop* prop = grabbable ? grabbable->GetGameObject()->GetComponentInChildren<Prop>(true) : nullptr;
    auto it = prop ? _hoverListeners.find(prop) : _hoverListeners.end();
    if (it == _hoverListeners.end()) return;
    if (Voq::GrabbableSceneEvents* events = it->second.events.Get()) {
        events->onBecomesClosestGrabbable.RemoveListener(it->second.becomes);
        events->onNoLongerClosestGrabbable.RemoveListener(it->second.noLonger);
    }
    _hoverListeners.erase(it);
}

void PropSlotBase::OnDestroyed() {
    if (PropsManager* manager = PropsManager::Instance()) manager->UnregisterPropSlot(this);
    // Reads the cached reference rather than calling SnapZone(), which would throw during
    // destruction if the slot has no zone.
    if (PropSnapZone* zone = _snapZone.Get()) {
        zone->OnSnapEvent.RemoveListener(_snapListener);
        zone->OnDetachEvent.RemoveListener(_detachListener);
    }
    // Covers the props still snapped at this point, for which OnDetach has not run.
    for (auto& [prop, listeners] : _hoverListeners)
        if (Voq::GrabbableSceneEvents* events = listeners.events.Get()) {
            events->onBecomesClosestGrabbable.RemoveListener(listeners.becomes);
            events->onNoLongerClosestGrabbable.RemoveListener(listeners.noLonger);
        }
    _hoverListeners.clear();
    // The slot owns the props it collected in Init, so they are destroyed with it even if they now
    // sit in a hand or in another zone. Cleanup runs while the object still exists.
    for (const auto& ref : _props)
        if (Prop* prop = ref.Get()) {
            prop->Cleanup();
            engine::Object::Destroy(prop->GetGameObject());
        }
}

}  // namespace Game
