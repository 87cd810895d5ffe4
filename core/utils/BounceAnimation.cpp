/*
 * Runs an endless back-and-forth scale tween whose near end is the scale captured when the
 * component starts.
 */
#include "core/utils/BounceAnimation.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTween.h"

namespace Game::Utils {

void BounceAnimation::OnStarted() {
    _startScale = GetTransform()->LocalScale();
    if (animateOnStart) DoAnimate();
}

void BounceAnimation::DoAnimate() {
    // Ends the earlier tween first; otherwise two tweens would write the same scale.
    _tween.Kill();
    _tween = engine::TransformTween::Scale(GetTransform(), _startScale, targetScale, duration)
                     .SetEase(ease)
                     .SetCycles(-1, engine::CycleMode::Yoyo);
}

void BounceAnimation::Stop() {
    // Killed before the reset, so that no later tween step overwrites it.
    _tween.Kill();
    GetTransform()->SetLocalScale(engine::Vector3::One());
}

}  // namespace Game::Utils
