/*
 * Turns an object between the local Euler angles captured in OnStarted and the offset ones;
 * ShowPressed needs that capture to have happened first.
 */
#include "core/utils/PressRotateAnimation.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTween.h"

namespace Game::Utils {

void PressRotateAnimation::OnStarted() { _nonPressedLocalRot = GetTransform()->LocalEulerAngles(); }

void PressRotateAnimation::ShowPressed(bool isPressed) {
    // Stops the previous turn so that two tweens never drive the rotation together.
    _pressAction.Kill();
    _pressAction = engine::TransformTween::LocalRotate(GetTransform(),
                                                       isPressed ? PressedLocalRot() : _nonPressedLocalRot, pressTime);
}

void PressRotateAnimation::CancelRotateAction() { _pressAction.Kill(); }

}  // namespace Game::Utils
