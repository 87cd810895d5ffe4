/*
 * Runs an endless back-and-forth scale tween from a base scale that is captured once, on the first
 * DoAnimate or TryToInit.
 */
#include "core/utils/PulseAnimation.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTween.h"

namespace Game::Utils {

void PulseAnimation::OnStarted() {
    if (autoPlayOnStart) DoAnimate();
}

void PulseAnimation::TryToInit() {
    // A later capture could read a scale in mid-pulse and make the base drift.
    if (_initialized) return;
    _startLocalScale = GetTransform()->LocalScale();
    _initialized = true;
}

void PulseAnimation::DoAnimate() {
    TryToInit();
    _tween.Kill();
    _tween = engine::TransformTween::Scale(GetTransform(), _startLocalScale, _startLocalScale * scaleCoef, duration)
                     .SetEase(ease)
                     .SetCycles(-1, engine::CycleMode::Yoyo);
}

}  // namespace Game::Utils
