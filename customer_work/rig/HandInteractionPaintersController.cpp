/*
 * Decides whether a hand's painter objects are active and applies the answer to all of them
 * together. OnEnabled collects the hand and its painters; after that the frame timer, the
 * game-state event and the grabber's grab and release events all end in UpdatePainters. That
 * method reads the current state afresh and touches the painters only when the answer differs from
 * _isActive.
 */
#include "customer_work/rig/HandInteractionPaintersController.h"

#include <cmath>

#include "core/customers/SittingCharacter.h"
#include "core/scoring/Hair.h"
#include "core/session/GameManager.h"
#include "customer_work/rig/Hand.h"
#include "customer_work/rig/HandInteractionPainter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "vr_framework/grab/Grabber.h"

namespace Game {

engine::Vector3 HandInteractionPaintersController::HandPos() const { return GetTransform()->Position(); }

void HandInteractionPaintersController::OnEnabled() {
    if (_setUp) return;
    _setUp = true;
    GameManager* manager = GameManager::Instance();
    if (!manager) {
        SetEnabled(false);
        return;
    }
    _hand = GetComponent<Hand>();
    for (HandInteractionPainter* painter : GetComponentsInChildren<HandInteractionPainter>(true))
        _interactionPainters.emplace_back(painter);
    // Needs the hand and painters gathered above. Because _isActive starts true, a false answer
    // here counts as a change and reaches the painters.
    UpdatePainters(false);
    _manager = manager;
    _stateListener = manager->OnGameStateChanged().Subscribe([this](GameManager::State) { UpdatePainters(false); });
    if (Voq::Grabber* grabber = _hand ? _hand->grabber.Get() : nullptr) {
        _grabber = grabber;
        _grabListener = grabber->onGrabEvent.AddListener([this](Voq::Grabbable*) { UpdatePainters(false); });
        _releaseListener = grabber->onReleaseEvent.AddListener([this](Voq::Grabbable*) { UpdatePainters(true); });
    }
}

void HandInteractionPaintersController::OnDestroyed() {
    if (GameManager* manager = _manager.Get(); manager && _stateListener)
        manager->OnGameStateChanged().Unsubscribe(_stateListener);
    if (Voq::Grabber* grabber = _grabber.Get()) {
        grabber->onGrabEvent.RemoveListener(_grabListener);
        grabber->onReleaseEvent.RemoveListener(_releaseListener);
    }
}

void HandInteractionPaintersController::OnFrame() {
    _updateTimer += engine::Time::DeltaTime();
    if (_updateTimer < UPDATE_INTERVAL) return;
    // Keeps the excess for the next check: 0.07 s leaves 0.02 s. A frame spanning several
    // intervals still gets a single check.
    _updateTimer = std::fmod(_updateTimer, UPDATE_INTERVAL);
    UpdatePainters(false);
}

bool HandInteractionPaintersController::NearHead(const GameManager& manager) const {
    const SittingCharacter* customer = manager.GetSittingCharacter();
    if (!customer || !customer->IsReady()) return false;
    const Hair* hair = customer->HeadHair();
    const engine::MeshCollider* collider = hair ? hair->PaintColliderConvex() : nullptr;
    // Compares squares, and a point inside the box has distance 0: 0.09 m gives 0.0081 and passes,
    // 0.11 m gives 0.0121 and fails.
    return collider && collider->GetBounds().SqrDistance(HandPos()) <= MAX_ACTIVE_SQR_DISTANCE_TO_HEAD;
}

void HandInteractionPaintersController::UpdatePainters(bool released) {
    const GameManager* manager = GameManager::Instance();
    if (!manager) return;
    const Hand* hand = _hand.Get();
    const Voq::Grabber* grabber = hand ? hand->grabber.Get() : nullptr;
    // The grabber still lists its item while its release event runs, so released has to override
    // HoldingItem.
    const bool empty = released || !grabber || !grabber->HoldingItem();
    const bool active = manager->CurrentState() == GameManager::State::Session && empty && NearHead(*manager);
    if (active == _isActive) return;
    _isActive = active;
    for (const auto& painter : _interactionPainters)
        if (HandInteractionPainter* p = painter.Get()) p->SetActive(active);
}

}  // namespace Game
