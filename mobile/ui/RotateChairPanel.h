#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "mobile/input/ControlState.h"

namespace engine {
class Animator;
class OnScreenJoystickWidget;
class RectTransform;
}  // namespace engine

namespace Game {
class RotatableChair;
}

namespace Game::Mobile {

class MobileController;

/// The HUD's drag zone for turning the customer's chair outside edit mode: a press plays "Active", a release
/// "Idle", a drag turns the chair by its sideways movement; all of it only while no camera or pick-tool tutorial
/// runs, which also disables the joystick widget.
class RotateChairPanel final : public engine::MonoBehaviour {
public:
    static constexpr const char* IdleTrigger = "Idle";
    static constexpr const char* ActiveTrigger = "Active";

    engine::Ref<engine::RectTransform> workZone;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::OnScreenJoystickWidget> floatingJoystick;

    /// Neither the rotate-camera nor the pick-tool tutorial is active.
    static bool CanBeActivated();
    /// The joystick widget is enabled exactly when the chair can be turned.
    void UpdateTutorialState();
    /// Shown exactly outside edit mode.
    void OnControlStateChanged(ControlState state);

    void OnStarted() override;
    void OnFrame() override;
    void OnDestroyed() override;

    ENGINE_FIELDS(RotateChairPanel, workZone, animator, floatingJoystick)

private:
    void SetTrigger(const char* trigger);
    void Turn(float deltaX);

    engine::Ref<RotatableChair> _chair;
    engine::Ref<MobileController> _controller;
    engine::SubscriptionId _subscription = 0;
    bool _couldBeActivated = true;
};

}  // namespace Game::Mobile
