#include "mobile/tools/ActivePropHolder.h"

#include "engine/core/Transform.h"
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
    _activePropOwner = dynamic_cast<engine::Object*>(_activeProp);
    if (!_activeProp) return false;
    if (engine::GameObject* hand = propHand.Get()) hand->SetActive(true);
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
    SetHold(false);
    if (engine::GameObject* hand = propHand.Get()) hand->SetActive(false);
    const engine::Transform* dir = throwDir.Get();
    const engine::Vector3 force = (dir ? dir->Forward() : engine::Vector3::Forward()) * throwPower;
    IMobileProp* prop = ActiveProp();
    _activeProp = nullptr;
    _activePropOwner.Reset();
    if (prop) prop->OnReleased(instant, force);
}

}  // namespace Game::Mobile
