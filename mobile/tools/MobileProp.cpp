/*
 * Carries a prop through being tapped, held, thrown and put back on its stand. A tap goes to the
 * player's grabber, and the calls for swapping, attaching, grabbing and releasing then act on this
 * object. A release either returns the prop at once or turns it into a free body with a delayed
 * return. That delayed call is shared state: it marks the prop as flying, and it must be stopped
 * whenever the prop is grabbed or released again.
 */
#include "mobile/tools/MobileProp.h"

#include "core/content/PropID.h"
#include "customer_work/props/Prop.h"
#include "customer_work/props/PropSlotBase.h"
#include "customer_work/props/PropsManager.h"
#include "customer_work/props/PropSnapZone.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "mobile/input/MobileController.h"
#include "mobile/input/MobilePlayer.h"
#include "mobile/tools/ActivePropHand.h"
#include "mobile/tools/MobileGrabber.h"
#include "vr_framework/grab/Grabbable.h"

namespace Game::Mobile {

namespace {

// One shared bit is enough: ID 2 against mask 6 gives 2 and matches, while ID 8 gives 0 and does
// not. A null prop does not match.
bool HasBitOf(const Prop* prop, PropID mask) {
    return prop && (static_cast<int>(prop->propID) & static_cast<int>(mask)) != 0;
}

}  // namespace

// The lookup happens once. The swap, grab and release paths call this too, so they work even if
// they run before OnStarted.
void MobileProp::TakeCompanions() {
    if (_companionsTaken) return;
    _companionsTaken = true;
    _prop = GetComponent<Prop>();
    _grabbable = GetComponent<Voq::Grabbable>();
    _body = GetComponent<engine::Rigidbody>();
}

Prop* MobileProp::GetProp() const { return _prop ? _prop.Get() : GetComponent<Prop>(); }

Voq::Grabbable* MobileProp::Grabbable() const { return _grabbable ? _grabbable.Get() : GetComponent<Voq::Grabbable>(); }

bool MobileProp::IsEarring() const { return HasBitOf(GetComponent<Prop>(), PropID::AllEarring); }

bool MobileProp::AreGlasses() const { return HasBitOf(GetComponent<Prop>(), PropID::AllGlasses); }

void MobileProp::OnMouseDown() {
    // A disabled grabbable normally refuses the tap. A thrown prop is also disabled, but its
    // pending return lets the tap through, so it can be caught in flight.
    if (const Voq::Grabbable* grabbable = Grabbable(); grabbable && !grabbable->Enabled() && !ReturnPending()) return;
    const MobileController* controller = MobileController::Instance();
    MobilePlayer* player = controller ? controller->Player() : nullptr;
    if (MobileGrabber* grabber = player ? player->GetMobileGrabber() : nullptr) grabber->TryToGrab(this);
}

// Returns the prop that should really go into the hand. If a manager, a stand or a matching copy
// cannot be found, it falls back to this prop, so the result is never null.
MobileProp* MobileProp::TryToSwapWithStandVersion() {
    TakeCompanions();
    if (!needToSwapWithStandVersion) return this;
    PropsManager* manager = PropsManager::Instance();
    Prop* prop = _prop.Get();
    if (!manager || !prop) return this;
    PropSlotBase* stand = nullptr;
    if (!manager->FindHoldStandSlot(prop->propID, stand) || !stand) return this;
    stand->ForceShowChild();
    PropSlotBase* slot = nullptr;
    // Clears the slot that holds this copy, so the customer stops wearing the prop once the
    // stand's copy is taken.
    if (manager->FindHoldSlot(prop, slot) && slot) slot->DisableAllProps();
    // The copy the stand's zone now holds; a stand of several props gives its copy of this very prop.
    PropSnapZone* zone = stand->SnapZone();
    Voq::Grabbable* held = zone ? zone->HeldItem.Get() : nullptr;
    const Prop* heldProp = held ? held->GetComponent<Prop>() : nullptr;
    // If the zone is empty or holds another prop, the stand is asked for its copy by ID. For
    // example, a zone holding ID 2 while ID 1 is wanted gives the copy of ID 1.
    if (!heldProp || heldProp->propID != prop->propID)
        if (Prop* copy = stand->LookupPropByID(prop->propID)) held = copy->Grabbable();
    MobileProp* standCopy = held ? held->GetComponent<MobileProp>() : nullptr;
    return standCopy ? standCopy : this;
}

PropID MobileProp::HeldPropID() const {
    const Prop* prop = GetComponent<Prop>();
    return prop ? prop->propID : PropID::None;
}

void MobileProp::AttachTo(ActivePropHand& hand, Voq::Grabber* grabber) { hand.Grab(grabber, *this); }

void MobileProp::ReleaseFromSlot() {
    PropsManager* manager = PropsManager::Instance();
    PropSlotBase* slot = nullptr;
    if (!manager || !manager->FindHoldSlot(GetComponent<Prop>(), slot) || !slot) return;
    if (PropSnapZone* zone = slot->SnapZone()) zone->ReleaseAll();
}

void MobileProp::OnGrabbed(ActivePropHolder& holder) {
    TakeCompanions();
    // Without this, a prop caught in flight would be pulled out of the hand to its stand when the
    // delay ran out.
    _returnBackAction.Kill();
    if (Prop* prop = _prop.Get()) {
        prop->OnGrab(holder.Grabber());
        prop->SetSpringBonesCollidersActive(true);
    }
}

void MobileProp::OnReleased(bool instant, engine::Vector3 force) {
    TakeCompanions();
    if (Prop* prop = _prop.Get()) prop->OnRelease();
    _returnBackAction.Kill();
    if (instant)
        ReturnBackToAStand();
    else
        PhysicallyThrow(force);
}

// Unparents the prop with its world pose kept, so it flies from where the hand held it, then frees
// its body, pushes it and schedules the return.
void MobileProp::PhysicallyThrow(engine::Vector3 force) {
    if (Prop* prop = _prop.Get()) prop->SetHeadHeatersActive(true);
    GetTransform()->SetParent(nullptr, true);
    // The props rest without a body of their own (held in the headset's hands, their colliders ride in the hand's);
    // the first throw gives the prop one, kinematic again once it is back.
    if (!_body) {
        _body = GetGameObject()->AddComponent<engine::Rigidbody>();
        if (Prop* prop = _prop.Get()) prop->RelinkColliders();
    }
    // Must come before AddForce, because a kinematic body does not react to forces.
    SetAttachedParams(false);
    if (engine::Rigidbody* body = _body.Get()) body->AddForce(force, engine::ForceMode::VelocityChange);
    engine::Ref<MobileProp> self(this);
    // With the default delay of 2 the prop returns two seconds after the throw. Until then
    // ReturnPending is true, and a grab or the object's destruction cancels the call.
    _returnBackAction = engine::Tween::DelayedCall(returnToStandDelay, [self] {
                            if (MobileProp* p = self.Get()) p->ReturnBackToAStand();
                        }).SetLink(GetGameObject());
}

void MobileProp::ReturnBackToAStand() {
    // Done before the lookups, so the prop stops moving and can be grabbed again even if no stand
    // is found.
    SetAttachedParams(true);
    Prop* prop = _prop.Get();
    PropsManager* manager = PropsManager::Instance();
    PropSlotBase* stand = nullptr;
    if (!prop || !manager || !manager->FindHoldStandSlot(prop->propID, stand) || !stand) return;
    stand->ForceShowChild();
    prop->SetSpringBonesCollidersActive(false);
    prop->SetHeadHeatersActive(false);
}

// Before the first throw there may be no body, and then only the grabbable changes. Its enabled
// flag is what OnMouseDown reads.
void MobileProp::SetAttachedParams(bool isAttached) {
    if (engine::Rigidbody* body = _body.Get()) {
        body->SetIsKinematic(isAttached);
        body->SetUseGravity(!isAttached);
    }
    if (Voq::Grabbable* grabbable = _grabbable.Get()) grabbable->SetEnabled(isAttached);
}

}  // namespace Game::Mobile
