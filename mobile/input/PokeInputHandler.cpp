#include "mobile/input/PokeInputHandler.h"

#include "core/session/GameManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "mobile/input/DragInputState.h"
#include "mobile/input/MobileController.h"
#include "mobile/input/MobilePlayer.h"
#include "mobile/input/MobilePlayerCamera.h"
#include "mobile/input/PokeController.h"

namespace Game::Mobile {

PokeInputHandler::~PokeInputHandler() = default;

bool PokeInputHandler::CanHandle() {
    const GameManager* manager = GameManager::Instance();
    return manager && manager->IsReady() && manager->CurrentState() == GameManager::State::NewCustomer;
}

void PokeInputHandler::OnStarted() {
    MobileController* controller = MobileController::Instance();
    if (!controller) return;
    if (MobilePlayer* p = controller->Player())
        if (MobilePlayerCamera* c = p->Cam()) _camera = c->Camera();
    MobileInputs* inputs = controller->Inputs();
    if (!inputs) return;
    _dragInputState = std::make_unique<DragInputState>(*inputs, true, false);
    _dragInputState->OnClickStart().Subscribe([this](const Finger& f) { HandleClickStart(f); });
    _dragInputState->OnClickEnd().Subscribe([this](const Finger& f) { HandleClickEnd(f); });
}

void PokeInputHandler::HandleClickStart(const Finger&) {
    if (CanHandle()) _clickStartTime = engine::Time::RealtimeSinceStartup();
}

void PokeInputHandler::HandleClickEnd(const Finger& finger) {
    if (!CanHandle() || engine::Time::RealtimeSinceStartup() - _clickStartTime > MaxTapTime) return;
    const engine::Camera* camera = _camera.Get();
    PokeController* poke = pokeController.Get();
    if (!camera || !poke) return;
    poke->Poke(camera->ScreenPointToRay(engine::Vector3(finger.screenPosition.x, finger.screenPosition.y, 0.0f)));
}

}  // namespace Game::Mobile
