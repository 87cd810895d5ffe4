#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/events/SerializedEvent.h"
#include "engine/math/Vector2.h"

namespace engine {
class OnScreenJoystickWidget;
class RectTransform;
}  // namespace engine

namespace Game {
class RotatableChair;
}

namespace Game::Mobile {

class ActiveToolController;
class CameraEditModeJoystickAnimation;

/// Drags on the edit-mode work zone steer the camera while a tool is held: a sideways drag turns the chair, an
/// up-and-down drag pitches the camera; only the dominant axis of each drag event counts.
class CameraEditModeControls : public engine::MonoBehaviour {
public:
    engine::Ref<engine::RectTransform> workZone;
    engine::Ref<CameraEditModeJoystickAnimation> joystickAnimation;
    engine::Ref<engine::OnScreenJoystickWidget> joystick;
    engine::SerializedEvent<> onRotateCamera;

    CameraEditModeJoystickAnimation* JoystickAnimation() const { return joystickAnimation.Get(); }
    /// A finger works the edit-mode camera joystick (pinching is ignored meanwhile).
    bool IsWorking() const;
    engine::SerializedEvent<>& OnRotateCamera() { return onRotateCamera; }
    void SetActive(bool active);
    /// One drag event's delta in screen pixels.
    void HandleDrag(engine::Vector2 delta);

    void OnStarted() override;
    void OnDestroyed() override;

    ENGINE_FIELDS(CameraEditModeControls, workZone, joystickAnimation, joystick)

private:
    void Initialize();

    engine::Ref<ActiveToolController> _activeToolController;
    engine::Ref<RotatableChair> _chair;
    bool _initialized = false;
    engine::SubscriptionId _drag = 0;
};

}  // namespace Game::Mobile
