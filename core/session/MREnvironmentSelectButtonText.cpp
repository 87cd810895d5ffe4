/*
 * Makes a text bob up and down and turn with the camera. The tween drives the local position and
 * OnFrame the rotation, so they do not disturb each other.
 */
#include "core/session/MREnvironmentSelectButtonText.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTween.h"

namespace Game {

void MREnvironmentSelectButtonText::OnStarted() {
    engine::Transform* t = GetTransform();
    // Starting at the bottom centres the motion on local zero: a distance of 0.1 swings between
    // -0.1 and 0.1.
    t->SetLocalPosition(engine::Vector3::Down() * floatingDistance);
    _floating = engine::TransformTween::LocalMoveY(t, floatingDistance, floatingTime);
    _floating.SetEase(engine::Ease::InOutSine).SetCycles(-1, engine::CycleMode::Yoyo).SetLink(this);
}

void MREnvironmentSelectButtonText::OnDestroyed() {
    if (_floating.IsAlive()) _floating.Kill();
}

engine::Camera* MREnvironmentSelectButtonText::MainCamera() {
    // Looks the camera up again once the remembered one is gone.
    if (!_camera) _camera = engine::Camera::Main();
    return _camera.Get();
}

void MREnvironmentSelectButtonText::OnFrame() {
    engine::Camera* camera = MainCamera();
    if (!camera) return;
    engine::Transform* t = GetTransform();
    engine::Vector3 direction = t->Position() - camera->GetTransform()->Position();
    direction.y = 0;  // turn about the vertical only
    const engine::Quaternion target = engine::Quaternion::LookRotation(direction.Normalized(), engine::Vector3::Up());
    // Each frame covers the fraction TurnFactor of the remaining turn, so the text eases towards
    // its target.
    t->SetRotation(engine::Quaternion::Slerp(t->Rotation(), target, TurnFactor));
}

}  // namespace Game
