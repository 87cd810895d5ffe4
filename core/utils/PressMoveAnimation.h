#pragma once

#include "engine/content/JsonMapper.h"
#include "engine/content/MathFields.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/tween/Tween.h"

namespace Game::Utils {

/// Press feedback: moves the object by an offset while pressed and back when released.
class PressMoveAnimation : public engine::MonoBehaviour {
public:
    PressMoveAnimation() = default;

    engine::Vector3 pressMoveOffset{0.0f, -0.01f, 0.0f};  ///< metres, local
    float pressTime = 0.1f;                               ///< seconds

    /// Resting local position plus the offset.
    engine::Vector3 PressedLocalPos() const { return _nonPressedLocalPos + pressMoveOffset; }
    /// Moves to the pressed or the resting position over pressTime.
    void ShowPressed(bool isPressed);
    /// Stops the move where it is.
    void CancelMoveAction();

    ENGINE_FIELDS(PressMoveAnimation, pressMoveOffset, pressTime)

protected:
    void OnStarted() override;

private:
    engine::Vector3 _nonPressedLocalPos;
    engine::Tween _pressAction;
};

}  // namespace Game::Utils
