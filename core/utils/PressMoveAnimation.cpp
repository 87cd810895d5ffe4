/*
 * Slides an object between its resting local position, captured once in OnStarted, and the pressed
 * one; ShowPressed needs that capture to have happened first.
 */
#include "core/utils/PressMoveAnimation.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTween.h"

namespace Game::Utils {

void PressMoveAnimation::OnStarted() { _nonPressedLocalPos = GetTransform()->LocalPosition(); }

void PressMoveAnimation::ShowPressed(bool isPressed) {
    // Stops the previous move so that two tweens never drive the position together.
    _pressAction.Kill();
    _pressAction = engine::TransformTween::LocalMove(GetTransform(),
                                                     isPressed ? PressedLocalPos() : _nonPressedLocalPos, pressTime);
}

void PressMoveAnimation::CancelMoveAction() { _pressAction.Kill(); }

}  // namespace Game::Utils
