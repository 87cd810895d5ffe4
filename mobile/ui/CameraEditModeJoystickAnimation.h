#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

namespace Game::Mobile {

/// The edit-mode camera hint: the handle icon swings out and back left, right, up and down in turn.
class CameraEditModeJoystickAnimation : public engine::MonoBehaviour {
public:
    enum class MoveDirection : int { Left = 0, Right = 1, Up = 2, Down = 3 };

    engine::Ref<engine::Transform> handleIcon;
    float moveDistance = 45.0f;
    float moveTime = 0.5f;
    engine::Ease moveEase = engine::Ease::InOutCubic;

    void Play() { SetActive(true); }
    void Stop() { SetActive(false); }
    /// Stops the swing and centres the icon; when active starts again from Left.
    void SetActive(bool active);
    MoveDirection NextMoveDirection() const { return _nextMoveDirection; }
    bool IsPlaying() const { return _moveAction.IsAlive(); }

    void OnDestroyed() override { _moveAction.Kill(); }

    ENGINE_FIELDS(CameraEditModeJoystickAnimation, handleIcon, moveDistance, moveTime, moveEase)

private:
    void PlayNextDirection();
    void MoveTo(engine::Vector3 direction);

    engine::Tween _moveAction;
    MoveDirection _nextMoveDirection = MoveDirection::Left;
};

}  // namespace Game::Mobile
