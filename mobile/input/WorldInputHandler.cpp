/*
 * Turns a press and a release on the same scene object into one OnMouseDown call. The press
 * raycasts for a handler and keeps it as the candidate with its start time; the release takes the
 * candidate, clears it and raycasts again to see whether the finger is still over it. CanHandle
 * gates both ends.
 */
#include "mobile/input/WorldInputHandler.h"

#include "core/session/GameManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "mobile/input/DragInputState.h"
#include "mobile/input/IMobileInputHandler.h"
#include "mobile/input/MobileController.h"

namespace Game::Mobile {

WorldInputHandler::~WorldInputHandler() = default;

bool WorldInputHandler::CanHandle() {
    const GameManager* manager = GameManager::Instance();
    return manager && manager->IsReady() && manager->CurrentState() == GameManager::State::Session &&
           !MobileController::RotateCameraTutorialActive();
}

void WorldInputHandler::OnStarted() {
    _dragInputState = DragInputState::ForWorldTaps(
            _camera, [this](const Finger& f) { HandleInputStart(f); }, [this](const Finger& f) { HandleInputEnd(f); });
}

IMobileInputHandler* WorldInputHandler::RaycastInputHandler(engine::Vector2 screenPosition) const {
    const engine::Camera* camera = _camera.Get();
    if (!camera) return nullptr;
    const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(screenPosition.x, screenPosition.y, 0.0f));
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit) || !hit.collider) return nullptr;
    return hit.collider->GetGameObject()->GetComponent<IMobileInputHandler>();
}

void WorldInputHandler::HandleInputStart(const Finger& finger) {
    if (!CanHandle()) return;
    IMobileInputHandler* handler = RaycastInputHandler(finger.screenPosition);
    if (!handler || !MobileController::PassesPickToolTutorial(handler->GetFinalConsumer())) return;
    _clickCandidate = handler;
    // The raw interface pointer cannot tell whether its object still lives, so the same object is
    // also kept as an engine::Object Ref. The dynamic_cast gives null for a handler that is not an
    // engine::Object.
    _candidateOwner = dynamic_cast<engine::Object*>(handler);
    _clickStartTime = engine::Time::RealtimeSinceStartup();
}

void WorldInputHandler::HandleInputEnd(const Finger& finger) {
    if (!CanHandle() || !_clickCandidate) return;
    // With the owner gone since the press, the raw pointer may dangle, so it is dropped without
    // being called.
    if (!_candidateOwner) {
        _clickCandidate = nullptr;
        return;
    }
    IMobileInputHandler* candidate = _clickCandidate;
    // A press held too long over UI is no tap; its candidate goes too, so a later press on nothing cannot tap it.
    _clickCandidate = nullptr;
    _candidateOwner.Reset();
    // The limit applies only to presses that began over UI: at 0.5 s, such a press released after
    // 0.7 s is dropped, while one on the bare scene may last longer.
    if (_dragInputState->WasClickStartedAboveUI() &&
        engine::Time::RealtimeSinceStartup() - _clickStartTime > maxOverUITime)
        return;
    // Only the pointers are compared, so sliding from one object to another taps neither.
    if (RaycastInputHandler(finger.screenPosition) == candidate) candidate->OnMouseDown();
}

}  // namespace Game::Mobile
