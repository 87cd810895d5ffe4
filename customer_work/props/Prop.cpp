/*
 * Carries a wearable prop through set-up, hovering, grabbing, release and hiding. Init takes it
 * out of a snap zone, prepares its grab companions, collects the head hitters and then subscribes
 * to the grab events. Those events arrive at the virtual OnGrab and OnRelease, where subclasses
 * add their own steps, and at the hover methods that switch the outline. The listener ids are kept
 * so that OnDestroyed can remove them.
 */
#include "customer_work/props/Prop.h"

#include "core/session/GameManager.h"
#include "customer_work/feedback/OutlineHelper.h"
#include "customer_work/props/PropGrabStateChecker.h"
#include "customer_work/tools/ToolOutlineGate.h"
#include "engine/content/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "vr_framework/grab/Grabbable.h"
#include "vr_framework/grab/GrabbableSceneEvents.h"
#include "vr_framework/grab/Grabber.h"
#include "vr_framework/grab/SnapZone.h"

namespace Game {

Voq::Grabbable* Prop::Grabbable() const { return GetComponent<Voq::Grabbable>(); }

Voq::GrabbableSceneEvents* Prop::GrabbableEvents() const { return GetComponent<Voq::GrabbableSceneEvents>(); }

PropGrabStateChecker* Prop::PropGrabState() const { return GetComponent<PropGrabStateChecker>(); }

bool Prop::CanManageOutline() { return ToolOutlineGate::CanManageOutline(); }

// A PropID value without a registered name gives its number as text.
std::string Prop::AnalyticsId() const {
    auto name = engine::EnumNames<PropID>::Name(propID);
    return name ? std::string(*name) : std::to_string(static_cast<int>(propID));
}

void Prop::SetOutlineVisible(bool isVisible) {
    if (isVisible)
        OutlineHelper::AddOutline(GetGameObject());
    else
        OutlineHelper::RemoveOutline(GetGameObject(), false);
}

void Prop::Init(int) {
    engine::Transform* t = GetTransform();
    Voq::Grabbable* grabbable = Grabbable();
    if (engine::Transform* parent = t->Parent(); parent && parent->GetComponent<Voq::SnapZone>()) {
        // The prop moves up beside the zone. The grabbable's original parent has to follow,
        // because SetVisible sends a hidden prop back there.
        t->SetParent(parent->Parent(), true);
        if (grabbable) grabbable->UpdateOriginalParent(t->Parent());
    }
    if (grabbable) grabbable->Initialize();
    if (PropGrabStateChecker* state = PropGrabState()) state->Init(this);
    // Cleared so that a repeated Init does not list a hitter twice.
    _headHitters.clear();
    // The interface is not a component type, so each hitter is held as a Ref to its component and
    // cast back in SetHeadHeatersActive.
    for (IPropHeadHitter* hitter : GetGameObject()->GetComponentsInChildren<IPropHeadHitter>(true))
        if (auto* component = dynamic_cast<engine::Component*>(hitter)) _headHitters.emplace_back(component);
    SubscribeToEvents();
    _isReady = true;
}

std::vector<engine::Ref<engine::SpringBoneCollider>> Prop::CreateSpringBoneColliders() {
    _springBoneColliders.clear();
    return _springBoneColliders;
}

void Prop::SubscribeToEvents() {
    Voq::GrabbableSceneEvents* events = GrabbableEvents();
    if (!events) return;
    // Drops earlier listeners first; otherwise a second subscription would run OnGrab twice for
    // one grab.
    Unsubscribe();
    _subscribedEvents = events;
    // The listeners capture a Ref and check it at each call instead of relying on a raw this.
    engine::Ref<Prop> self(this);
    _grabListeners.push_back(events->onGrab.AddListener([self](Voq::Grabber* g) {
        if (Prop* p = self.Get()) p->OnGrab(g);
    }));
    // Calling through the member pointer still dispatches virtually, so &Prop::OnRelease reaches
    // Glasses::OnRelease on glasses.
    auto hook = [&](Voq::SimpleEvent& e, void (Prop::*method)()) {
        _simpleListeners.emplace_back(&e, e.AddListener([self, method] {
            if (Prop* p = self.Get()) (p->*method)();
        }));
    };
    hook(events->onRelease, &Prop::OnRelease);
    hook(events->onBecomesClosestGrabbable, &Prop::OnBecomesClosestGrabbable);
    hook(events->onNoLongerClosestGrabbable, &Prop::OnNoLongerClosestGrabbable);
    hook(events->onBecomesClosestRemoteGrabbable, &Prop::OnBecomesRemoteClosestGrabbable);
    hook(events->onNoLongerClosestRemoteGrabbable, &Prop::OnNoLongerRemoteClosestGrabbable);
}

void Prop::Unsubscribe() {
    Voq::GrabbableSceneEvents* events = _subscribedEvents.Get();
    // The stored event pointers point into this component. Once it is gone they must not be
    // followed, so the lists are just cleared.
    if (events) {
        for (auto id : _grabListeners) events->onGrab.RemoveListener(id);
        for (auto [event, id] : _simpleListeners) event->RemoveListener(id);
    }
    _grabListeners.clear();
    _simpleListeners.clear();
    _subscribedEvents.Reset();
}

void Prop::OnDestroyed() { Unsubscribe(); }

void Prop::OnBecomesClosestGrabbable() {
    GameManager* manager = GameManager::Instance();
    if (!manager || manager->CurrentState() != GameManager::State::Session || !CanManageOutline()) return;
    SetOutlineVisible(true);
}

void Prop::OnNoLongerClosestGrabbable() {
    // Unlike showing, hiding does not ask for the Session state, so an outline added in a session
    // can still go after it ends.
    if (CanManageOutline()) SetOutlineVisible(false);
}

void Prop::OnGrab(Voq::Grabber*) {
    // Relinking comes before the event, so onGrab listeners run with the colliders already added
    // again.
    RelinkColliders();
    onGrab.Invoke(this);
    // Removed whether or not outlines are being managed, unlike on the hover path.
    SetOutlineVisible(false);
}

void Prop::OnRelease() {
    RelinkColliders();
    onRelease.Invoke(this);
}

void Prop::RelinkColliders() {
    // A prop has no rigid body of its own: held, its colliders ride in the hand's body, so that the static snap
    // zones' triggers meet it (two static colliders never do); let go, they are static again. The physics world
    // links a collider to a body when it is added, so each enabled one is added again under its new parent.
    for (engine::Collider* c : GetGameObject()->GetComponentsInChildren<engine::Collider>(false)) {
        // Without this check the toggle below would switch on colliders that were meant to stay
        // off.
        if (!c->Enabled()) continue;
        c->SetEnabled(false);
        c->SetEnabled(true);
    }
}

void Prop::SetVisible(bool isVisible) {
    GetGameObject()->SetActive(isVisible);
    Voq::Grabbable* grabbable = Grabbable();
    // Without a grabbable, only the object's active state changes.
    if (!grabbable) return;
    grabbable->CanBeSnappedToSnapZone = isVisible;
    if (!isVisible) GetTransform()->SetParent(grabbable->OriginalParent(), true);
}

void Prop::SetCollidersActive(bool isActive) {
    for (engine::Collider* c : GetGameObject()->GetComponentsInChildren<engine::Collider>(false))
        c->SetEnabled(isActive);
}

void Prop::SetSpringBonesCollidersActive(bool areActive) {
    for (const auto& c : _springBoneColliders)
        if (engine::Behaviour* b = c.Get()) b->SetEnabled(areActive);
}

void Prop::SetHeadHeatersActive(bool areActive) {
    // A hitter that is gone gives null, which the cast passes on, so it is skipped.
    for (const auto& c : _headHitters)
        if (auto* hitter = dynamic_cast<IPropHeadHitter*>(c.Get())) hitter->SetHitterActive(areActive);
}

engine::SpringBoneCollider* Prop::CreateSpringBoneCollider(const engine::BoxCollider& boxCollider) {
    auto* holder = engine::GameObject::Create("SpringBoneCollider", boxCollider.GetTransform());
    // The centre serves as a local position because the holder is a child of the box's own object.
    holder->GetTransform()->SetLocalPositionAndRotation(boxCollider.Center(), engine::Quaternion::Identity());
    auto* collider = holder->AddComponent<engine::SpringBoneCollider>();
    collider->SetShape(engine::SpringBoneCollider::Shape::Box);
    collider->SetSize(boxCollider.Size());
    return collider;
}

bool Earring::IsHoldingAnyEarring(const std::vector<Voq::Grabber*>& playerHands) {
    for (Voq::Grabber* hand : playerHands) {
        // An absent hand and an empty one both end up as null here.
        Voq::Grabbable* held = hand ? hand->HeldGrabbable.Get() : nullptr;
        if (held && held->GetComponent<Earring>()) return true;
    }
    return false;
}

}  // namespace Game
