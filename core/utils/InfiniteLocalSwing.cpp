/*
 * Keeps one tween handle for the local rotation: Play replaces it, while Stop and disabling kill
 * it.
 */
#include "core/utils/InfiniteLocalSwing.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTween.h"

namespace Game::Utils {

void InfiniteLocalSwing::OnEnabled() {
    if (autoPlayOnEnable) Play();
}

void InfiniteLocalSwing::OnDisabled() { _swingAction.Kill(); }

void InfiniteLocalSwing::Play() {
    _swingAction.Kill();
    _swingAction = engine::TransformTween::LocalRotate(GetTransform(), settings);
    // This is half the time, not always half the angle: a symmetric ease is midway here, but
    // OutQuad is already three quarters through.
    if (startFromAverageRotation) _swingAction.SetElapsed(settings.duration * 0.5f);
}

void InfiniteLocalSwing::Stop(bool resetRot) {
    _swingAction.Kill();
    if (resetRot) GetTransform()->SetLocalEulerAngles(settings.startValue);
}

}  // namespace Game::Utils
