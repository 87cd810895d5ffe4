/*
 * Turns a short tap into a poke. DragInputState reports press and release; the press stores a
 * real-time stamp, and the release measures against it and sends a camera ray through the lift
 * point to the PokeController. Both ends check the game state anew.
 */
#include "mobile/input/PokeInputHandler.h"

#include "core/session/GameManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "mobile/input/DragInputState.h"
#include "mobile/input/PokeController.h"

namespace Game::Mobile {

// Defined here because the header only forward-declares DragInputState, and destroying the
// unique_ptr needs the complete type.
PokeInputHandler::~PokeInputHandler() = default;

bool PokeInputHandler::CanHandle() {
    const GameManager* manager = GameManager::Instance();
    return manager && manager->IsReady() && manager->CurrentState() == GameManager::State::NewCustomer;
}

void PokeInputHandler::OnStarted() {
    _dragInputState = DragInputState::ForWorldTaps(
            _camera, [this](const Finger& f) { HandleClickStart(f); }, [this](const Finger& f) { HandleClickEnd(f); });
}

void PokeInputHandler::HandleClickStart(const Finger&) {
    if (CanHandle()) _clickStartTime = engine::Time::RealtimeSinceStartup();
}

void PokeInputHandler::HandleClickEnd(const Finger& finger) {
    // A press stamped at 5.00 s pokes when lifted at 5.15 s, but not at 5.30 s.
    if (!CanHandle() || engine::Time::RealtimeSinceStartup() - _clickStartTime > MaxTapTime) return;
    const engine::Camera* camera = _camera.Get();
    PokeController* poke = pokeController.Get();
    if (!camera || !poke) return;
    poke->Poke(camera->ScreenPointToRay(engine::Vector3(finger.screenPosition.x, finger.screenPosition.y, 0.0f)));
}

}  // namespace Game::Mobile
