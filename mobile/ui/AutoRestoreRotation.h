#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"
#include "mobile/input/ControlState.h"

namespace Game {
class RotatablePlatform;
}

namespace Game::Mobile {

class MobileController;

/// Turns the chair back to its front the shorter way once the player leaves edit mode, if it was in edit mode
/// since the last return.
class AutoRestoreRotation final : public engine::MonoBehaviour {
public:
    float restoreTime = 1.0f;  ///< seconds
    engine::Ease restoreEase = engine::Ease::InOutBack;

    /// Applies a control state: EditMode arms the return; any other state stops a running return and tries one.
    void OnControlStateChanged(ControlState state);
    /// Turns the platform to 0 or 360 degrees, whichever is nearer, when armed; disarms.
    void TryToRestore();
    bool IsRestoring() const { return _restoreAction.IsAlive(); }

    void OnStarted() override;
    void OnDestroyed() override;

    ENGINE_FIELDS(AutoRestoreRotation, restoreTime, restoreEase)

private:
    engine::Ref<RotatablePlatform> _rotatablePlatform;
    bool _readyToRestore = false;
    engine::Tween _restoreAction;
    engine::Ref<MobileController> _controller;
    engine::SubscriptionId _subscription = 0;
};

}  // namespace Game::Mobile
