/*
 * Gathers what belongs to one hand and reacts to the game's pause. The first enable lists the
 * hand's colliders and subscribes to the pause event, and destruction unsubscribes. The references
 * to grabbers, visuals and pointer holder are optional: a method that finds one unset skips that
 * step.
 */
#include "customer_work/rig/Hand.h"

#include "core/shell/GlobalManager.h"
#include "customer_work/rig/HandCollider.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "vr_framework/grab/GrabbablesInTrigger.h"
#include "vr_framework/grab/Grabber.h"
#include "vr_framework/grab/RemoteGrabber.h"

namespace Game {

void Hand::OnEnabled() {
    // Enabling the hand again would otherwise subscribe twice and list each collider twice.
    if (_started) return;
    _started = true;
    // Inactive children are included, so a collider that is switched off now is still recognised
    // later.
    for (HandCollider* c : GetComponentsInChildren<HandCollider>(true)) _colliders.emplace_back(c);
    if (GlobalManager* gm = GlobalManager::Instance())
        _paused = gm->OnGamePaused().Subscribe([this](bool paused) { OnGamePaused(paused); });
}

void Hand::OnDestroyed() {
    // The manager clears its listeners on scene changes; a hand destroyed before that must not stay listed.
    if (GlobalManager* gm = GlobalManager::Instance(); gm && _paused) gm->OnGamePaused().Unsubscribe(_paused);
    _paused = 0;
}

bool Hand::IsHoldingAnything() const {
    const Voq::Grabber* g = grabber.Get();
    return g && g->HoldingItem();
}

void Hand::OnGamePaused(bool paused) {
    // Pausing lets go of the held item before the hand disappears; resuming only brings the
    // visuals back.
    if (paused)
        if (Voq::Grabber* g = grabber.Get()) g->TryRelease();
    if (engine::Transform* v = visualisation.Get()) v->GetGameObject()->SetActive(!paused);
}

void Hand::ChangeRemoteGrab(bool state) {
    if (Voq::RemoteGrabber* r = remoteGrabber.Get()) r->GetGameObject()->SetActive(state);
}

void Hand::ClearRemoteGrabbables() {
    Voq::GrabbablesInTrigger* set = GrabbablesInTrigger();
    if (!set) return;
    // Clears the near candidates as well as the remote ones, and the closest picks with them, so
    // that none still points to an item removed from the lists.
    set->ValidGrabbables.Clear();
    set->ValidRemoteGrabbables.Clear();
    set->ClosestGrabbable.Reset();
    set->ClosestRemoteGrabbable.Reset();
}

bool Hand::IsThisHandCollider(const engine::Collider* c) const {
    if (!c) return false;
    for (const auto& ref : _colliders)
        if (const HandCollider* h = ref.Get(); h && h->Collider() == c) return true;
    return false;
}

void Hand::HoldUiPointer(engine::Transform* pointer) {
    engine::Transform* holder = uiPointerHolder.Get();
    if (!pointer || !holder) return;
    // Resetting the local pose and scale after parenting puts the pointer exactly on the holder,
    // whatever its earlier placement.
    pointer->SetParent(holder, false);
    pointer->SetLocalPositionAndRotation(engine::Vector3::Zero(), engine::Quaternion::Identity());
    pointer->SetLocalScale(engine::Vector3::One());
}

}  // namespace Game
