/*
 * Loops a tween between the captured local position and a point floatDistance above it.
 */
#include "core/utils/FloatingAnimation.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTween.h"

namespace Game::Utils {

void FloatingAnimation::OnStarted() {
    // Captured once, so a restart in mid-float does not shift the path.
    _startLocalPos = GetTransform()->LocalPosition();
    DoAnimate();
}

void FloatingAnimation::DoAnimate() {
    // Ends the earlier tween so two never drive the same position.
    _tween.Kill();
    _tween = engine::TransformTween::LocalMove(GetTransform(), _startLocalPos,
                                               _startLocalPos + engine::Vector3::Up() * floatDistance, duration)
                     .SetEase(ease)
                     .SetCycles(-1, engine::CycleMode::Yoyo);
}

}  // namespace Game::Utils
