/*
 * Moves a prop into the phone player's hand and lets it go again. Taking one swaps it for its
 * stand copy, frees it from its slot, hangs it on the hand and then announces the hold; releasing
 * runs the other way and ends with a throw or a return.
 */
#include "mobile/tools/ActivePropHolder.h"

#include "engine/core/Transform.h"
#include "mobile/tools/ActivePropHand.h"
#include "mobile/tools/MobileGrabber.h"
#include "vr_framework/grab/Grabbable.h"

namespace Game::Mobile {

void ActivePropHolder::SetHold(bool hold) {
    if (_hold == hold) return;
    _hold = hold;
    _onHoldPropChanged.Invoke();
}

bool ActivePropHolder::TryToGrab(IMobileProp* prop) {
    if (!prop) return false;
    _activeProp = prop->TryToSwapWithStandVersion();
    // The interface pointer cannot tell when its object is destroyed, so this reference is kept
    // beside it and ActiveProp checks it first.
    _activePropOwner = dynamic_cast<engine::Object*>(_activeProp);
    if (!_activeProp) return false;
    MovePropToHolder(Grabber());
    _activeProp->OnGrabbed(*this);
    SetHold(true);
    return true;
}

bool ActivePropHolder::TryToGrab(Voq::Grabbable* grabbable) {
    if (!grabbable) return false;
    return TryToGrab(grabbable->GetGameObject()->GetComponent<IMobileProp>());
}

void ActivePropHolder::TryToRelease(bool instant) {
    if (!_hold) return;
    // Listeners run here with Hold already false but ActiveProp still set.
    SetHold(false);
    if (ActivePropHand* hand = propHand.Get()) hand->Release();
    const engine::Transform* dir = throwDir.Get();
    const engine::Vector3 force = (dir ? dir->Forward() : engine::Vector3::Forward()) * throwPower;
    IMobileProp* prop = ActiveProp();
    // Cleared before OnReleased, so the prop's handler finds the holder empty.
    _activeProp = nullptr;
    _activePropOwner.Reset();
    if (prop) prop->OnReleased(instant, force);
}

bool ActivePropHolder::IsHoldingProps(PropID mask) const {
    const IMobileProp* prop = ActiveProp();
    return _hold && prop && (static_cast<int>(prop->HeldPropID()) & static_cast<int>(mask)) != 0;
}

Voq::Grabber* ActivePropHolder::Grabber() const {
    const MobileGrabber* grabber = GetComponent<MobileGrabber>();
    return grabber ? grabber->Grabber() : nullptr;
}

void ActivePropHolder::MovePropToHolder(Voq::Grabber* grabber) {
    IMobileProp* prop = ActiveProp();
    if (!prop) return;
    prop->ReleaseFromSlot();
    if (ActivePropHand* hand = propHand.Get()) prop->AttachTo(*hand, grabber);
}

}  // namespace Game::Mobile
