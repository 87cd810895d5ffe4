/*
 * Writes a log line for each press, release and drag event it receives from MobileInputs.
 * OnStarted looks for the source once, and the scoped subscriptions are kept in fields so that
 * they outlive that call.
 */
#include "mobile/input/TestTouchesInput.h"

#include <string>

#include "engine/io/Log.h"
#include "mobile/input/MobileController.h"
#include "mobile/input/MobileInputs.h"

namespace Game::Mobile {

void TestTouchesInput::OnStarted() {
    MobileController* controller = MobileController::Instance();
    MobileInputs* inputs = controller ? controller->Inputs() : nullptr;
    // Falls back to a scene search when the controller or its inputs are absent; if that finds
    // nothing either, nothing is logged.
    if (!inputs) inputs = engine::Object::FindObjectOfType<MobileInputs>();
    if (!inputs) return;
    _down = inputs->OnClickStart().SubscribeScoped(
            [](const Finger& f) { engine::Log::Info("down: " + std::to_string(f.index)); });
    _up = inputs->OnClickEnd().SubscribeScoped(
            [](const Finger& f) { engine::Log::Info("up: " + std::to_string(f.index)); });
    _move = inputs->OnDrag().SubscribeScoped(
            [](int index, engine::Vector2) { engine::Log::Info("move: " + std::to_string(index)); });
}

}  // namespace Game::Mobile
