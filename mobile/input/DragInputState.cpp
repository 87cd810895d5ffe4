/*
 * Filters the shared finger events down to one captured finger and raises its own start, drag and
 * end events for it. The active index carries the capture: Start sets it after the UI checks, Drag
 * compares against it, and End puts it back to -1. The constructor subscribes, so a state listens
 * from its creation on.
 */
#include "mobile/input/DragInputState.h"

#include "engine/render/Camera.h"
#include "mobile/input/MobileController.h"
#include "mobile/input/MobilePlayer.h"
#include "mobile/input/MobilePlayerCamera.h"

namespace Game::Mobile {

DragInputState::DragInputState(MobileInputs& inputs, bool allowInputAboveUI, bool allowInputAboveLockUI)
    : _inputs(&inputs), _allowInputAboveUI(allowInputAboveUI), _allowInputAboveLockUI(allowInputAboveLockUI) {
    _start = inputs.OnClickStart().SubscribeScoped([this](const Finger& f) { Start(f); });
    _drag = inputs.OnDrag().SubscribeScoped([this](int index, engine::Vector2 d) { Drag(index, d); });
    _end = inputs.OnClickEnd().SubscribeScoped([this](const Finger& f) { End(f); });
}

std::unique_ptr<DragInputState> DragInputState::ForWorldTaps(engine::Ref<engine::Camera>& camera,
                                                             std::function<void(const Finger&)> onClickStart,
                                                             std::function<void(const Finger&)> onClickEnd) {
    MobileController* controller = MobileController::Instance();
    if (!controller) return nullptr;
    // The camera is filled in before the inputs are checked, so it may have been set even when the
    // result is null.
    if (MobilePlayer* p = controller->Player())
        if (MobilePlayerCamera* c = p->Cam()) camera = c->Camera();
    MobileInputs* inputs = controller->Inputs();
    if (!inputs) return nullptr;
    auto state = std::make_unique<DragInputState>(*inputs, true, false);
    state->OnClickStart().Subscribe(std::move(onClickStart));
    state->OnClickEnd().Subscribe(std::move(onClickEnd));
    return state;
}

void DragInputState::Start(const Finger& finger) {
    // A second finger is ignored while one is captured. It is not taken over when the first one
    // lifts either, since only a click start can capture.
    if (IsInputActive()) return;
    MobileInputs* inputs = _inputs.Get();
    if (!inputs) return;
    _wasClickStartedAboveUI = inputs->LastClickStartWasOverUI(finger.index);
    if (_wasClickStartedAboveUI && !_allowInputAboveUI) return;
    _wasClickStartedAboveLockUI = inputs->LastClickStartWasOverLockUI(finger.index);
    if (_wasClickStartedAboveLockUI && !_allowInputAboveLockUI) return;
    // Set before the event is raised, so start listeners already see IsInputActive as true.
    _activeTouchIndex = finger.index;
    _onClickStart.Invoke(finger);
}

void DragInputState::Drag(int index, engine::Vector2 delta) {
    if (IsInputActive() && index == _activeTouchIndex) _onDrag.Invoke(delta);
}

void DragInputState::End(const Finger& finger) {
    // Lifting another finger, say index 1 while 0 is captured, neither raises the end event nor
    // frees the capture.
    if (!IsInputActive() || finger.index != _activeTouchIndex) return;
    // The capture goes even when a listener throws, so the next finger is not refused for ever.
    struct Release {
        int& index;
        ~Release() { index = -1; }
    } release{_activeTouchIndex};
    _onClickEnd.Invoke(finger);
}

}  // namespace Game::Mobile
