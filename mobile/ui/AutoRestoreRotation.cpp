#include "mobile/ui/AutoRestoreRotation.h"

#include "customer_work/fixtures/RotatablePlatform.h"
#include "mobile/input/MobileController.h"

namespace Game::Mobile {

void AutoRestoreRotation::OnStarted() {
    _rotatablePlatform = GetComponent<RotatablePlatform>();
    MobileController* controller = MobileController::Instance();
    if (!controller) return;
    _controller = controller;
    _subscription = controller->OnControlStateChanged().Subscribe([this](ControlState s) { OnControlStateChanged(s); });
    OnControlStateChanged(controller->CurrentState());
}

void AutoRestoreRotation::OnDestroyed() {
    if (MobileController* controller = _controller.Get())
        controller->OnControlStateChanged().Unsubscribe(_subscription);
}

void AutoRestoreRotation::OnControlStateChanged(ControlState state) {
    if (state == ControlState::EditMode) {
        // A return still running goes on; the next exit returns again.
        _readyToRestore = true;
        return;
    }
    // Only a new return replaces a running one: a repeated report of a state outside edit mode must not stop the
    // chair half-way.
    if (!_readyToRestore) return;
    _restoreAction.Kill();
    TryToRestore();
}

void AutoRestoreRotation::TryToRestore() {
    if (!_readyToRestore) return;
    _readyToRestore = false;
    RotatablePlatform* platform = _rotatablePlatform.Get();
    if (!platform) return;
    const float start = platform->CurrentAngle();
    const float end = start > 180.0f ? 360.0f : 0.0f;
    engine::Ref<RotatablePlatform> target(platform);
    _restoreAction = engine::Tween::Value(start, end, restoreTime, [target](float angle) {
        if (RotatablePlatform* p = target.Get()) p->ApplyRotation(angle);
    });
    _restoreAction.SetEase(restoreEase).SetLink(GetGameObject());
}

}  // namespace Game::Mobile
